// One row of the customers table: name, inline stage and plan, MRR with its sparkline, health, last
// contact and the row's buttons. Stage and plan are drawn as still faces until the row is pointed
// at or focused, so rows scrolling past never mount two drop-downs each.
import { memo, useLayoutEffect, useRef, useState, type FocusEvent } from "react";
import { flushSync } from "react-dom";
import { buttonClass } from "@/components/ui/Button";
import { Select, SelectFace, type SelectProps } from "@/components/ui/Select";
import { HISTORY, PENCIL, TRASH, stillIcon } from "@/components/ui/stillIcon";
import { cn } from "@/lib/cn";
import { formatDate, formatMoney } from "@/lib/format";
import type { Customer } from "@/lib/records";
import { useHistory, type HistoryStore } from "./historyStore";
import { STAGES, healthTone, planChoices, stageTone } from "./logic";
import { Sparkline } from "./Trend";

// Below 62rem of table width the company joins the name cell and the trend column goes, so nothing is cut.
export const COLUMNS =
  "grid grid-cols-[minmax(8rem,1fr)_6.75rem_7.25rem_4.5rem_5rem_7.25rem_5.5rem] @min-[62rem]:grid-cols-[minmax(7rem,1.6fr)_minmax(4rem,1fr)_6.75rem_7.25rem_4.5rem_6.5rem_5rem_7.25rem_5.5rem] items-center gap-x-2";
export const WIDE_ONLY = "hidden @min-[62rem]:block";
/** Every row is this tall (h-13), so the list never has to measure one. */
export const ROW_HEIGHT = 52;

const NO_PLAN = "__none__";
const MANAGE = "__manage__";

const PILL: Record<string, string> = {
  success: "bg-success/12 text-success",
  accent: "bg-accent/12 text-accent",
  danger: "bg-danger/12 text-danger",
  muted: "bg-surface-2 text-muted",
  warning: "bg-warning/12 text-warning",
};
const DOT: Record<string, string> = { success: "bg-success", warning: "bg-warning", danger: "bg-danger" };

// The row's buttons as plain buttons with fixed icons: the look of a ghost icon Button, without a
// Button and an icon component per button per mounted row.
const ICON_BUTTON = buttonClass("ghost", "icon", "size-7");
const HISTORY_ICON = stillIcon(HISTORY);
const PENCIL_ICON = stillIcon(PENCIL);
const TRASH_ICON = stillIcon(TRASH);

/** What a row can do; one stable object so unchanged rows skip redrawing. */
export interface RowActions {
  stage: (c: Customer, stage: string) => void;
  plan: (c: Customer, plan: string | null) => void;
  managePlans: () => void;
  timeline: (c: Customer) => void;
  edit: (c: Customer) => void;
  remove: (c: Customer) => void;
}

interface RowProps {
  customer: Customer;
  plans: string[];
  histories: HistoryStore;
  actions: RowActions;
}

/** The real drop-down once the row is live, its still face before. */
function InlineSelect({ live, ...props }: SelectProps & { live: boolean }) {
  return live ? <Select {...props} /> : <SelectFace {...props} />;
}

export const CustomerRow = memo(function CustomerRow({ customer: c, plans, histories, actions }: RowProps) {
  const history = useHistory(histories, c.id);
  const [live, setLive] = useState(false);
  const rowRef = useRef<HTMLDivElement>(null);
  // The cell whose face had the focus when the row woke; its real drop-down takes the focus over.
  const refocus = useRef<string | null>(null);
  useLayoutEffect(() => {
    const cell = refocus.current;
    refocus.current = null;
    if (live && cell) rowRef.current?.querySelector<HTMLElement>(`[data-cell=${cell}] [role=combobox]`)?.focus();
  }, [live]);
  const wakeOnFocus = (e: FocusEvent) => {
    if (live) return;
    refocus.current = (e.target as HTMLElement).closest("[data-cell]")?.getAttribute("data-cell") ?? null;
    setLive(true);
  };
  // At once, so the press that follows the pointer lands on the real drop-down.
  const wakeOnPointer = () => !live && flushSync(() => setLive(true));

  const stageOptions: { value: string; label: string }[] = STAGES.map((s) => ({ value: s, label: s }));
  if (!(STAGES as readonly string[]).includes(c.stage)) stageOptions.push({ value: c.stage, label: c.stage });
  const planOptions = [
    { value: NO_PLAN, label: "— no plan —" },
    ...planChoices(plans, c.plan).map((x) => ({ value: x, label: x })),
    { value: "__sep__", label: "", separator: true },
    { value: MANAGE, label: "＋ manage plans…" },
  ];
  return (
    <div
      ref={rowRef}
      role="row"
      data-testid="customer-row"
      onPointerEnter={wakeOnPointer}
      onFocus={wakeOnFocus}
      className={cn(COLUMNS, "h-13 border-b border-hairline px-3 text-sm last:border-b-0 hover:bg-surface-2/50")}
    >
      <div role="cell" className="min-w-0">
        <button type="button" onClick={() => actions.timeline(c)} className="block max-w-full truncate text-left font-medium text-foreground hover:text-accent">
          {c.name}
        </button>
        {c.email && <div className="hidden truncate text-2xs text-muted @min-[62rem]:block">{c.email}</div>}
        <div className="truncate text-2xs text-muted @min-[62rem]:hidden">{[c.company, c.email].filter(Boolean).join(" · ")}</div>
      </div>
      <div role="cell" className={cn("truncate text-foreground-2", WIDE_ONLY)}>
        {c.company || "—"}
      </div>
      <div role="cell" data-cell="stage">
        <InlineSelect
          live={live}
          aria-label={`Stage of ${c.name}`}
          className={cn("h-7 rounded-full border-transparent px-2.5 text-xs font-medium", PILL[stageTone(c.stage)])}
          value={c.stage}
          onValueChange={(v) => v !== c.stage && actions.stage(c, v)}
          options={stageOptions}
        />
      </div>
      <div role="cell" data-cell="plan">
        <InlineSelect
          live={live}
          aria-label={`Plan of ${c.name}`}
          className="h-7 px-2.5 text-xs"
          value={c.plan ? c.plan : NO_PLAN}
          onValueChange={(v) => {
            if (v === MANAGE) return actions.managePlans();
            const plan = v === NO_PLAN ? null : v;
            if (plan !== (c.plan || null)) actions.plan(c, plan);
          }}
          options={planOptions}
        />
      </div>
      <div role="cell" className="text-right font-mono text-foreground">
        {formatMoney(c.mrr)}
      </div>
      <div role="cell" className={WIDE_ONLY}>
        <Sparkline history={history} />
      </div>
      <div role="cell" className="flex items-center gap-1.5 text-foreground-2">
        <span className={cn("size-2 rounded-full", DOT[healthTone(c.health)])} aria-hidden />
        {c.health}
      </div>
      <div role="cell" className="truncate text-xs text-foreground-2">
        {formatDate(c.last_contact)}
      </div>
      <div role="cell" className="flex justify-end gap-0.5">
        <button type="button" className={ICON_BUTTON} aria-label="Timeline" title="Timeline" onClick={() => actions.timeline(c)}>
          {HISTORY_ICON}
        </button>
        <button type="button" className={ICON_BUTTON} aria-label="Edit" title="Edit" onClick={() => actions.edit(c)}>
          {PENCIL_ICON}
        </button>
        <button type="button" className={ICON_BUTTON} aria-label="Delete" title="Delete" onClick={() => actions.remove(c)}>
          {TRASH_ICON}
        </button>
      </div>
    </div>
  );
});
