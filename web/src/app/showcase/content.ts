// The showcase's fixed texts: feature cards, steps and the download address.
import { Bot, CalendarClock, ChartLine, KeyRound, MessagesSquare, Tags } from "lucide-react";
import type { Feature } from "@/components/ui/FeatureGrid";

/** Where the download buttons lead: the release repository's latest build. */
export const DOWNLOAD_URL = "https://github.com/orlek-dev/vantoro-releases/releases/latest";

export const FEATURES: readonly Feature[] = [
  { icon: CalendarClock, title: "Smart schedule", text: "Deep work, meetings, bedtime takeovers — OS-level fullscreen reminders when you actually need them." },
  { icon: Tags, title: "Custom customer plans", text: "Name your plans. Price them. Move people between stages with a single click." },
  { icon: MessagesSquare, title: "Forum & DMs", text: "Ship out loud. Public forum with threaded replies. Private 1-to-1 messages with a kill switch." },
  { icon: KeyRound, title: "Org join codes", text: "Create an org, hand out a code. Public joins instantly. Private needs your approval." },
  { icon: Bot, title: "Built-in AI", text: "No local model to babysit. The assistant knows your business — briefings, prompts, rewrites." },
  { icon: ChartLine, title: "Results you'll read", text: "MRR, trials, churn — laid out for humans. No dashboard-as-a-service noise." },
];

export const STEPS: readonly { n: string; title: string; text: string }[] = [
  { n: "01", title: "Install in 30 seconds", text: "One .msi. No account required. Bring your own API key later, or don't." },
  { n: "02", title: "Name your business", text: "Company, product, one-line pitch. That's it. You're in." },
  { n: "03", title: "Ship daily", text: "3 focus items. Schedule. Build log. Interview capture. Decisions. The entire loop." },
];
