// The Today dashboard: greeting, pipeline numbers, the day's focus, what's next, recent records and the briefing.
import { Sparkles } from "lucide-react";
import { useRef } from "react";
import { Link } from "react-router-dom";
import { BusyButton } from "@/components/ui/BusyButton";
import { Page } from "@/components/ui/Page";
import { cn } from "@/lib/cn";
import { formatMoney, greeting, longDate } from "@/lib/format";
import { useNewRecord } from "@/lib/hooks";
import { ActivityCard } from "./ActivityCard";
import { BriefingCard } from "./BriefingCard";
import { FocusCard } from "./FocusCard";
import { NextCard } from "./NextCard";
import { useTodayData } from "./useTodayData";

export default function TodayPage() {
  const { data: d, failed, reload, name, busy, generate, now } = useTodayData();
  const focusInput = useRef<HTMLInputElement>(null);
  useNewRecord(() => focusInput.current?.focus());

  const stats = d?.stats;

  return (
    <Page
      width="wide"
      title={`${greeting(now)}, ${name || "friend"}`}
      subtitle={<span className="font-mono">{longDate(now)}</span>}
      actions={
        <BusyButton variant="accent" busy={busy} busyLabel="Generating…" icon={<Sparkles />} onClick={() => void generate()}>
          Generate briefing
        </BusyButton>
      }
    >
      <div className="grid grid-cols-4 gap-4">
        <StatCard label="Waitlist" value={String(stats?.waitlist ?? 0)} to="/customers?stage=waitlist" />
        <StatCard label="Trial" value={String(stats?.trial ?? 0)} to="/customers?stage=trial" />
        <StatCard label="Paying" value={String(stats?.paying ?? 0)} to="/customers?stage=paying" />
        <StatCard label="MRR" value={formatMoney(stats?.mrr)} to="/results" accent />
      </div>

      <div className="mt-4 grid grid-cols-3 gap-4">
        <FocusCard
          ref={focusInput}
          items={failed ? [] : d?.focus}
          reload={reload}
          className="min-h-60"
        />
        <NextCard events={failed ? [] : d?.events} now={now} className="min-h-60" />
        <ActivityCard items={failed ? [] : d?.activity} className="min-h-60" />
        <BriefingCard
          text={failed ? "" : d?.briefing}
          at={d?.briefingAt ?? ""}
          busy={busy}
          onGenerate={() => void generate()}
        />
      </div>
    </Page>
  );
}

function StatCard({ label, value, to, accent }: { label: string; value: string; to: string; accent?: boolean }) {
  return (
    <Link
      to={to}
      data-testid={`stat-${label.toLowerCase()}`}
      className={cn(
        "group rounded-xl border bg-surface px-4 py-3.5 transition-colors hover:bg-surface-2",
        accent ? "border-accent/40 bg-accent-soft hover:bg-accent-soft" : "border-border",
      )}
    >
      <p className="text-2xs font-semibold tracking-caps text-muted uppercase">{label}</p>
      <p className={cn("mt-1.5 font-mono text-3xl font-semibold tabular-nums", accent ? "text-accent" : "text-foreground")}>
        {value}
      </p>
    </Link>
  );
}
