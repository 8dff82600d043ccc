// Everything the settings page reads when it opens, each read falling back on its own.
import { db } from "@/lib/db";
import { desktop } from "@/lib/desktop";
import { loadNotifPrefs, defaultNotifPrefs, type NotifPrefs } from "@/lib/reminders/notifPrefs";
import { getSetting, getSettings, SETTINGS, type Density } from "@/lib/settings";

export interface ProfileFields {
  name: string;
  role: string;
  company: string;
  product: string;
  business: string;
}

export interface SettingsData {
  version: string;
  dbPath: string | null;
  hasGithub: boolean;
  hasAnthropic: boolean;
  profile: ProfileFields;
  plans: string[];
  notificationsGranted: boolean;
  notif: NotifPrefs;
  density: Density;
  aiModel: string;
  tokenInfo: string;
}

/** What every section gets: the loaded values and the reload after a write. */
export interface SectionProps {
  data: SettingsData;
  reload: () => Promise<void>;
}

/** A failed read leaves its control at the default instead of failing the page. */
const orDefault = <T,>(p: Promise<T>, fallback: T): Promise<T> => p.catch(() => fallback);

export async function loadSettingsData(): Promise<SettingsData> {
  const profileKeys = ["profile_name", "profile_role", "profile_company", "profile_product", "profile_business"] as const;
  const emptyProfile = Object.fromEntries(profileKeys.map((k) => [k, ""])) as Record<(typeof profileKeys)[number], string>;
  const [version, dbPath, hasGithub, hasAnthropic, profile, plans, permission, notif, rest] = await Promise.all([
    orDefault(db.appVersion(), ""),
    orDefault<string | null>(db.dbPath(), null),
    orDefault(db.githubPatHas(), false),
    orDefault(db.anthropicKeyHas(), false),
    orDefault(getSettings(profileKeys), emptyProfile),
    orDefault(getSetting("customer_plans"), SETTINGS.customer_plans.fallback),
    orDefault(desktop.notificationPermission(), "default" as const),
    orDefault(loadNotifPrefs(), defaultNotifPrefs()),
    orDefault(getSettings(["ui_density", "ai_model", "github_token_info"]), {
      ui_density: "comfortable" as Density,
      ai_model: "",
      github_token_info: "",
    }),
  ]);
  return {
    version,
    dbPath,
    hasGithub,
    hasAnthropic,
    profile: {
      name: profile.profile_name,
      role: profile.profile_role,
      company: profile.profile_company,
      product: profile.profile_product,
      business: profile.profile_business,
    },
    plans,
    notificationsGranted: permission === "granted",
    notif,
    density: rest.ui_density,
    aiModel: rest.ai_model,
    tokenInfo: rest.github_token_info,
  };
}
