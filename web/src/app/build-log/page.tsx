// The build-log page: today's entry (autosaved on blur), AI structuring, the streak heatmap and
// the read-only history of earlier days.
import { Loader2, Save, Sparkles } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { toast } from "sonner";
import { Badge, type BadgeTone } from "@/components/ui/Badge";
import { Button } from "@/components/ui/Button";
import { Card } from "@/components/ui/Card";
import { Textarea } from "@/components/ui/Field";
import { ListState } from "@/components/ui/ListState";
import { Page } from "@/components/ui/Page";
import { Skeleton, SkeletonRows } from "@/components/ui/Skeleton";
import { Tooltip } from "@/components/ui/Tooltip";
import { runStructure } from "@/lib/aiActions";
import type { StructuredLog } from "@/lib/aiPrompts";
import { cn } from "@/lib/cn";
import { db } from "@/lib/db";
import { todayIso } from "@/lib/format";
import { saveThen, useHostData } from "@/lib/hostData";
import { buildLogStructured, type BuildLog } from "@/lib/records";
import { HistoryList } from "./HistoryList";
import { HEAT_ROWS, earlierEntries, heatmap, streak } from "./logic";

const GROUPS: { key: keyof StructuredLog; label: string; tone: BadgeTone; wide?: boolean }[] = [
  { key: "completed", label: "Completed", tone: "success" },
  { key: "decisions", label: "Decisions", tone: "accent" },
  { key: "blockers", label: "Blockers", tone: "danger" },
  { key: "tomorrow_focus", label: "Tomorrow", tone: "warning" },
  { key: "tweetable", label: "Tweetable", tone: "muted", wide: true },
];

export default function BuildLogPage() {
  const logs = useHostData(() => db.buildLogsList());
  const today = todayIso();
  const list = logs.data;
  const todays = list?.find((l) => l.date === today);

  const [text, setText] = useState("");
  const filled = useRef(false);
  // The field takes today's stored text once (unless typed into while a failed load was retried).
  useEffect(() => {
    if (list && !filled.current) {
      filled.current = true;
      setText((typed) => (typed !== "" ? typed : (todays?.raw_content ?? "")));
    }
  }, [list, todays]);

  const firstError = useRef(false);
  useEffect(() => {
    if (logs.error && !list && !firstError.current) {
      firstError.current = true;
      toast.error(logs.error);
    }
  }, [logs.error, list]);

  const [saving, setSaving] = useState(false);
  const [structuring, setStructuring] = useState(false);
  const saveButton = useRef<HTMLButtonElement>(null);

  const typed = useRef(text);
  typed.current = text;
  const [inFlight, again] = [useRef(false), useRef(false)];
  const save = async () => {
    // A blur while a save runs saves once more afterwards, with the text as it is then.
    if (inFlight.current) return void (again.current = true);
    inFlight.current = true;
    setSaving(true);
    do {
      again.current = false;
      // Today is taken at the moment of saving, so text typed across midnight lands on the new day.
      await saveThen(() => db.buildLogsUpsert({ date: todayIso(), raw_content: typed.current }), { label: "build log", reload: logs.reload });
    } while (again.current);
    inFlight.current = false;
    setSaving(false);
  };

  const structure = async () => {
    if (structuring) return;
    setStructuring(true);
    try {
      if (await runStructure(text)) await logs.reload();
    } finally {
      setStructuring(false);
    }
  };

  const summary = todays ? buildLogStructured(todays) : null;
  const earlier = list ? earlierEntries(list, today) : [];

  return (
    <Page
      title="Build log"
      subtitle={list ? `${list.length} entries · streak ${streak(list, today)} days` : " "}
    >
      <div className="grid grid-cols-[minmax(0,1fr)_auto] items-start gap-5">
        <Card title="Today" extra={<span className="font-mono text-xs text-muted">{today}</span>} className="min-w-0">
          {list === undefined && !logs.error ? (
            <Skeleton className="h-48 w-full" />
          ) : (
            <Textarea
              aria-label="Today's entry"
              placeholder="What did you ship today?"
              className="min-h-48 text-sm"
              value={text}
              onChange={(e) => setText(e.target.value)}
              onBlur={(e) => {
                // The Save button saves by itself; one write is enough.
                if (e.relatedTarget !== saveButton.current) void save();
              }}
            />
          )}
          <div className="mt-3 flex items-center gap-2">
            <Button ref={saveButton} variant="secondary" size="sm" disabled={saving} onClick={() => void save()}>
              {saving ? <Loader2 className="animate-spin" /> : <Save />}
              {saving ? "Saving…" : "Save"}
            </Button>
            <Button variant="accent" size="sm" disabled={structuring} onClick={() => void structure()}>
              {structuring ? <Loader2 className="animate-spin" /> : <Sparkles />}
              {structuring ? "Structuring…" : "Structure with AI"}
            </Button>
            <span className="ml-auto text-2xs text-muted">Autosaves on blur</span>
          </div>
          {summary && <Structured summary={summary} />}
        </Card>

        <StreakCard logs={list} today={today} />
      </div>

      <Card
        title="History"
        extra={<span className="text-xs text-muted">{earlier.length} entries</span>}
        className="mt-5"
        bodyClassName="p-2"
      >
        <ListState state={logs} isEmpty={() => false} empty={{ title: "" }} skeleton={<SkeletonRows rows={4} rowHeight={36} />}>
          {() =>
            earlier.length === 0 ? (
              <p className="py-6 text-center text-sm text-muted">No history yet.</p>
            ) : (
              <HistoryList entries={earlier} />
            )
          }
        </ListState>
      </Card>
    </Page>
  );
}

function Structured({ summary }: { summary: StructuredLog }) {
  return (
    <div data-testid="structured" className="mt-4 grid grid-cols-2 gap-3 border-t border-hairline pt-4">
      {GROUPS.map((g) => (
        <section key={g.key} data-group={g.key} className={cn("min-w-0", g.wide && "col-span-2")}>
          <Badge tone={g.tone} className={g.tone === "muted" ? "px-0" : undefined}>
            {g.label}
          </Badge>
          <ul className="mt-1.5 flex flex-col gap-1">
            {summary[g.key].length === 0 ? (
              <li className="px-1 text-sm text-muted-2">—</li>
            ) : (
              summary[g.key].map((item, i) => (
                <li key={i} className="rounded-md bg-surface-2 px-2.5 py-1.5 text-sm text-foreground-2 select-text">
                  {item}
                </li>
              ))
            )}
          </ul>
        </section>
      ))}
    </div>
  );
}

function StreakCard({ logs, today }: { logs: BuildLog[] | undefined; today: string }) {
  const cells = heatmap(logs ?? [], today);
  return (
    <Card title="Streak" extra={<span className="text-xs text-muted">Last 84 days</span>}>
      <div
        role="group"
        aria-label="Last 84 days"
        className="grid grid-flow-col gap-1"
        style={{ gridTemplateRows: `repeat(${HEAT_ROWS}, 0.875rem)`, gridAutoColumns: "0.875rem" }}
      >
        {cells.map((c) => (
          <Tooltip key={c.date} content={c.tooltip} side="top">
            <span
              role="img"
              aria-label={c.tooltip}
              data-marked={c.marked || undefined}
              className="rounded-xs"
              style={{
                background: c.marked ? `color-mix(in srgb, var(--accent) ${c.strength}%, transparent)` : "var(--border)",
              }}
            />
          </Tooltip>
        ))}
      </div>
    </Card>
  );
}
