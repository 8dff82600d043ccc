// The marketing screen: shown with the title bar only, fixed texts and a window mock-up.
import { ArrowRight, Bot, CalendarClock, Command, KeyRound, MessagesSquare, Radio } from "lucide-react";
import { Link } from "react-router-dom";
import { buttonClass } from "@/components/ui/Button";
import { FeatureGrid, type Feature } from "@/components/ui/FeatureGrid";
import { Glows } from "@/components/ui/Glows";
import { Reveal } from "@/components/ui/Reveal";
import { WindowMock } from "./WindowMock";

const BADGES = ["Local-first SQLite", "Keyboard everything", "Bring-your-own Claude", "Secrets in OS keyring", "One-click export"];

const FEATURES: readonly Feature[] = [
  { icon: Command, title: "Command everything", text: "Ctrl K opens a fuzzy palette over your whole workspace. Never touch the mouse." },
  { icon: MessagesSquare, title: "Live team chat", text: "Realtime messages for teams up to 10. Typing, presence, zero setup." },
  { icon: KeyRound, title: "Private by default", text: "Data lives on your machine. Keys in OS keychain. You own every byte." },
  { icon: CalendarClock, title: "Customizable schedule", text: "Events, bedtime reminders, full-screen alerts — choreographed, not disruptive." },
  { icon: Bot, title: "Assistant knows your plan", text: "Ask anything. The assistant uses your business context, not a generic prompt." },
  { icon: Radio, title: "Public forum", text: "Ship bugs, feature requests, and ideas to the community live. Tagged, searchable." },
];

export default function MarketingPage() {
  return (
    <div className="relative isolate min-h-full">
      <Glows />
      <div className="mx-auto w-full max-w-[1200px] px-8 pt-16 pb-12">
        <Reveal onScroll={false} className="text-center">
          <span className="inline-flex h-7 items-center gap-2 rounded-full border border-border bg-surface/70 px-3 text-xs text-foreground-2">
            <span aria-hidden className="animate-pulse-dot size-1.5 rounded-full bg-accent" /> Now in early access
          </span>
          <h1 className="mt-6 text-5xl font-semibold tracking-title text-foreground">
            The founder’s
            <br />
            <span className="bg-gradient-to-r from-foreground to-accent bg-clip-text text-transparent">operating system.</span>
          </h1>
          <p className="mx-auto mt-5 max-w-2xl text-base text-foreground-2">
            Interviews, features, schedule, customers, build log, decisions — unified in one local-first workspace.
            Keyboard-driven. Private by default. Fast like native.
          </p>
          <Link to="/" className={buttonClass("accent", "lg", "mt-8")}>
            Enter Vantoro <ArrowRight />
          </Link>
        </Reveal>

        <Reveal onScroll={false} delay={0.15} className="mt-14">
          <WindowMock />
        </Reveal>

        <Reveal className="mt-10">
          <ul aria-label="Highlights" className="flex flex-wrap justify-center gap-2">
            {BADGES.map((b) => (
              <li key={b} className="inline-flex h-7 items-center rounded-full border border-border bg-surface/70 px-3 text-xs text-foreground-2">
                {b}
              </li>
            ))}
          </ul>
        </Reveal>

        <section aria-label="Every tool, one window" className="mt-24">
          <Reveal className="text-center">
            <p className="text-2xs font-semibold tracking-caps text-accent uppercase">Every tool, one window</p>
            <h2 className="mx-auto mt-3 max-w-2xl text-4xl font-semibold tracking-title text-foreground">
              The workspace that works the way you think.
            </h2>
          </Reveal>
          <FeatureGrid items={FEATURES} />
        </section>

        <footer className="mt-24 flex items-center justify-between border-t border-border pt-6 text-sm text-muted">
          <span>Vantoro · Local · Private · Yours</span>
          <Link to="/" className="text-accent underline-offset-4 outline-none hover:underline focus-visible:ring-2 focus-visible:ring-accent">
            Enter the app →
          </Link>
        </footer>
      </div>
    </div>
  );
}
