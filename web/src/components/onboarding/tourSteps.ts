// The twelve steps of the onboarding tour: the page each one shows, its texts and its accent.
import { House, PartyPopper, type LucideIcon } from "lucide-react";
import { ROUTES } from "@/app/routes";

export interface TourStep {
  route: string;
  title: string;
  body: string;
  hint?: string;
  accent: string;
  icon: LucideIcon;
}

const iconOf = (route: string) => ROUTES.find((r) => r.href === route)?.icon ?? House;

const step = (route: string, title: string, body: string, accent: string, hint?: string): TourStep => ({
  route,
  title,
  body,
  accent,
  hint,
  icon: iconOf(route),
});

export const TOUR_STEPS: readonly TourStep[] = [
  step("/", "Today", "One screen. MRR, waitlist, the three things you shipped today. Start here every morning.", "#7f7fff", "Ctrl+1 jumps back here."),
  step("/schedule", "Schedule", "Drag to create. Week or day view. Bedtime reminders can take over the screen.", "#3fb684", "Top-right toggles Week / Day."),
  step("/interviews", "Interviews", "Paste a transcript. The assistant extracts signals, tools, and quotes.", "#e0b341"),
  step("/features", "Features", "Idea → spec → building → shipped. Drag to reorder priorities.", "#e66767"),
  step("/build-log", "Build log", "One entry a day. Streak heatmap keeps you honest.", "#7f7fff"),
  step("/customers", "Customers", "Waitlist → trial → paying → churned. Plans are customizable in Settings.", "#3fb684"),
  step("/decisions", "Decisions", "Log the why. Future-you will thank current-you.", "#e0b341"),
  step("/github", "GitHub", "Connect a fine-grained read token. Pulls commits and issues.", "#7f7fff"),
  step("/launch", "Launch", "Strategy doc, content calendar, pre/launch/post checklists.", "#e66767"),
  step("/results", "Results", "Trajectory over time. Snapshots of MRR and pipeline.", "#3fb684"),
  step("/settings", "Settings", "Connect your Anthropic key, customize plans, pick a theme, back up the database.", "#7f7fff"),
  {
    ...step("/", "You're set", "Ctrl+K to search. Ctrl+; to ask the assistant. Replay this tour anytime from Settings.", "#7f7fff", "Ctrl+K search · Ctrl+; ask · Ctrl+1–0 nav"),
    icon: PartyPopper,
  },
];
