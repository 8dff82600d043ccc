// The settings page: a column of sections on the left, the chosen section on the right.
import { useRef, useState, type KeyboardEvent } from "react";
import { useSearchParams } from "react-router-dom";
import { Page } from "@/components/ui/Page";
import { Skeleton } from "@/components/ui/Skeleton";
import { cn } from "@/lib/cn";
import { useHostData } from "@/lib/hostData";
import { AboutSection } from "./AboutSection";
import { ApiKeysSection } from "./ApiKeysSection";
import { AppearanceSection } from "./AppearanceSection";
import { DataSection } from "./DataSection";
import { FocusSection, NotificationsSection } from "./NotificationsSection";
import { loadSettingsData } from "./load";
import { SECTIONS, type SectionId } from "./logic";
import { PlansSection } from "./PlansSection";
import { PrivacySection } from "./PrivacySection";
import { ProfileSection } from "./ProfileSection";
import { TeamSpaceSection } from "./TeamSpaceSection";

function isSection(v: string | null): v is SectionId {
  return SECTIONS.some((s) => s.id === v);
}

export default function SettingsPage() {
  const [params] = useSearchParams();
  const asked = params.get("section");
  const [section, setSection] = useState<SectionId>(isSection(asked) ? asked : "profile");
  // The key gate stays open until the page is left, across section changes.
  const [keysUnlocked, setKeysUnlocked] = useState(false);
  const settings = useHostData(loadSettingsData);
  const tabs = useRef<(HTMLButtonElement | null)[]>([]);

  const onTabKey = (e: KeyboardEvent, index: number) => {
    const step = e.key === "ArrowDown" ? 1 : e.key === "ArrowUp" ? -1 : 0;
    if (e.key === "Home" || e.key === "End" || step !== 0) {
      e.preventDefault();
      const next =
        e.key === "Home" ? 0 : e.key === "End" ? SECTIONS.length - 1 : (index + step + SECTIONS.length) % SECTIONS.length;
      setSection(SECTIONS[next].id);
      tabs.current[next]?.focus();
    }
  };

  const data = settings.data;
  const props = data ? { data, reload: settings.reload } : null;
  return (
    <Page title="Settings" subtitle={data?.version ? `Vantoro v${data.version}` : "Vantoro"} width="default">
      <div className="grid grid-cols-[184px_minmax(0,1fr)] items-start gap-8">
        <nav aria-label="Settings sections" className="sticky top-0">
          <div role="tablist" aria-orientation="vertical" className="flex flex-col gap-0.5">
            {SECTIONS.map((s, i) => (
              <button
                key={s.id}
                ref={(el) => {
                  tabs.current[i] = el;
                }}
                role="tab"
                id={`settings-tab-${s.id}`}
                aria-selected={section === s.id}
                aria-controls="settings-panel"
                tabIndex={section === s.id ? 0 : -1}
                onClick={() => setSection(s.id)}
                onKeyDown={(e) => onTabKey(e, i)}
                className={cn(
                  "h-8 rounded-lg px-3 text-left text-sm text-muted transition-colors outline-none hover:bg-surface-2 hover:text-foreground",
                  "focus-visible:ring-2 focus-visible:ring-accent",
                  section === s.id && "bg-surface-2 font-medium text-foreground",
                )}
              >
                {s.label}
              </button>
            ))}
          </div>
        </nav>
        <div id="settings-panel" role="tabpanel" aria-labelledby={`settings-tab-${section}`} className="min-w-0 space-y-4">
          {!props ? (
            <div className="space-y-3" aria-busy="true">
              <Skeleton className="h-24 w-full" />
              <Skeleton className="h-40 w-full" />
            </div>
          ) : section === "profile" ? (
            <ProfileSection {...props} />
          ) : section === "privacy" ? (
            <PrivacySection />
          ) : section === "team" ? (
            <TeamSpaceSection />
          ) : section === "appearance" ? (
            <AppearanceSection {...props} />
          ) : section === "keys" ? (
            <ApiKeysSection {...props} unlocked={keysUnlocked} onUnlock={() => setKeysUnlocked(true)} />
          ) : section === "notifications" ? (
            <NotificationsSection {...props} />
          ) : section === "focus" ? (
            <FocusSection {...props} />
          ) : section === "plans" ? (
            <PlansSection {...props} />
          ) : section === "data" ? (
            <DataSection {...props} />
          ) : (
            <AboutSection {...props} />
          )}
        </div>
      </div>
    </Page>
  );
}
