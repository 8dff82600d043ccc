// The customers page: the CRM table with inline stage and plan, the customer dialog, the plan list,
// each customer's timeline and the AI health check.
import { HeartPulse, History, Loader2, Pencil, Plus, Settings2, Trash2, Users } from "lucide-react";
import { memo, useCallback, useEffect, useMemo, useRef, useState } from "react";
import { toast } from "sonner";
import { Button } from "@/components/ui/Button";
import { ConfirmDialog } from "@/components/ui/ConfirmDialog";
import { EmptyList, ListState } from "@/components/ui/ListState";
import { Page } from "@/components/ui/Page";
import { Select } from "@/components/ui/Select";
import { SkeletonRows } from "@/components/ui/Skeleton";
import { VirtualList } from "@/components/ui/VirtualList";
import type { AtRisk } from "@/lib/aiPrompts";
import { runHealthCheck } from "@/lib/aiActions";
import { cn } from "@/lib/cn";
import { db } from "@/lib/db";
import { errorText, failureText } from "@/lib/errors";
import { announceSaved } from "@/lib/events";
import { formatDate, formatMoney, todayIso } from "@/lib/format";
import { useNewRecord, useQueryParam } from "@/lib/hooks";
import { saveThen, useHostData } from "@/lib/hostData";
import type { Customer } from "@/lib/records";
import { customerMrrKey, getSetting } from "@/lib/settings";
import { AtRiskDialog } from "./AtRiskDialog";
import { CustomerDialog } from "./CustomerDialog";
import { logActivity, readMrrHistory, recordHistory, type MrrPoint } from "./history";
import {
  HEALTHS,
  NEW_CUSTOMER,
  STAGES,
  customerForm,
  customerPayload,
  emptyText,
  filterCustomers,
  healthTone,
  payingMrr,
  planChoices,
  stageTone,
  wholeRecord,
  type CustomerForm,
} from "./logic";
import { PlansDialog } from "./PlansDialog";
import { TimelineSheet } from "./TimelineSheet";
import { Sparkline } from "./Trend";

const NO_PLAN = "__none__";
const MANAGE = "__manage__";
// Below 62rem of table width the company joins the name cell and the trend column goes, so nothing is cut.
const COLUMNS =
  "grid grid-cols-[minmax(8rem,1fr)_6.75rem_7.25rem_4.5rem_5rem_7.25rem_5.5rem] @min-[62rem]:grid-cols-[minmax(7rem,1.6fr)_minmax(4rem,1fr)_6.75rem_7.25rem_4.5rem_6.5rem_5rem_7.25rem_5.5rem] items-center gap-x-2";
const WIDE_ONLY = "hidden @min-[62rem]:block";

const PILL: Record<string, string> = {
  success: "bg-success/12 text-success",
  accent: "bg-accent/12 text-accent",
  danger: "bg-danger/12 text-danger",
  muted: "bg-surface-2 text-muted",
  warning: "bg-warning/12 text-warning",
};
const DOT: Record<string, string> = { success: "bg-success", warning: "bg-warning", danger: "bg-danger" };

/** MRR histories for the sparklines, each read once when its row first shows. Rows asking in the
 *  same moment are read together and arrive in one update, so the table redraws once. */
function useHistories() {
  const [map, setMap] = useState<ReadonlyMap<string, MrrPoint[]>>(new Map());
  const asked = useRef(new Set<string>());
  const pending = useRef<string[]>([]);
  const want = useCallback((id: string) => {
    if (asked.current.has(id)) return;
    asked.current.add(id);
    pending.current.push(id);
    if (pending.current.length > 1) return;
    setTimeout(() => {
      const ids = pending.current;
      pending.current = [];
      void Promise.all(
        ids.map((i) => db.settingGet(customerMrrKey(i)).then(readMrrHistory, () => [] as MrrPoint[])),
      ).then((lists) =>
        setMap((m) => {
          const n = new Map(m);
          ids.forEach((i, k) => n.set(i, lists[k]));
          return n;
        }),
      );
    }, 0);
  }, []);
  /** After this page wrote a customer's history, its row reads it again. */
  const forget = useCallback((id: string) => {
    asked.current.delete(id);
    setMap((m) => {
      const n = new Map(m);
      n.delete(id);
      return n;
    });
  }, []);
  return { map, want, forget };
}

/** What a row can do; one stable object so unchanged rows skip redrawing. */
interface RowActions {
  stage: (c: Customer, stage: string) => void;
  plan: (c: Customer, plan: string | null) => void;
  managePlans: () => void;
  timeline: (c: Customer) => void;
  edit: (c: Customer) => void;
  remove: (c: Customer) => void;
  wantHistory: (id: string) => void;
}

/** A stable object whose methods always call the latest handlers. */
function useStableActions<T extends object>(actions: T): T {
  const ref = useRef(actions);
  ref.current = actions;
  return useMemo(
    () =>
      new Proxy({} as T, {
        get: (_t, key) => (...args: unknown[]) => (ref.current[key as keyof T] as (...a: unknown[]) => unknown)(...args),
      }),
    [],
  );
}

export default function CustomersPage() {
  const data = useHostData(async () => {
    const [customers, plans] = await Promise.all([db.customersList(), getSetting("customer_plans")]);
    return { customers, plans };
  });
  const customers = data.data?.customers;
  const plans = data.data?.plans ?? [];

  const stageParam = useQueryParam("stage");
  const [stage, setStage] = useState(stageParam ?? "all");
  useEffect(() => {
    if (stageParam !== null) setStage(stageParam);
  }, [stageParam]);
  const [health, setHealth] = useState("all");

  const [form, setForm] = useState<CustomerForm>(NEW_CUSTOMER);
  const [dialogOpen, setDialogOpen] = useState(false);
  const [plansOpen, setPlansOpen] = useState(false);
  const [deleting, setDeleting] = useState<Customer | null>(null);
  const [timelineId, setTimelineId] = useState<string | null>(null);
  const [checking, setChecking] = useState(false);
  const [atRisk, setAtRisk] = useState<AtRisk[] | null>(null);
  const histories = useHistories();

  const listed = useMemo(() => filterCustomers(customers ?? [], stage, health), [customers, stage, health]);
  const timelineCustomer = customers?.find((c) => c.id === timelineId) ?? null;

  const openNew = () => {
    setForm(NEW_CUSTOMER);
    setDialogOpen(true);
  };
  useNewRecord(openNew);

  const setPlans = (next: string[]) => data.setData((d) => ({ customers: d?.customers ?? [], plans: next }));

  const save = async () => {
    const old = form.id ? (customers?.find((c) => c.id === form.id) ?? null) : null;
    const result = customerPayload(form, old);
    if ("error" in result) {
      toast.error(result.error);
      return false;
    }
    const payload = result.ok;
    return saveThen(
      async () => {
        const id = await db.customersUpsert(payload);
        await recordHistory(id, old, payload);
        histories.forget(id);
      },
      { label: "customer", reload: data.reload },
    );
  };

  /** Stage and plan straight from the table: the row changes in place once the host has it. */
  const changeInline = async (c: Customer, patch: Partial<Customer>, label: string) => {
    const next = { ...c, ...patch };
    try {
      await db.customersUpsert(wholeRecord(next));
      data.setData((d) => ({ plans: d?.plans ?? [], customers: (d?.customers ?? []).map((x) => (x.id === c.id ? next : x)) }));
      await recordHistory(c.id, c, next);
      histories.forget(c.id);
      announceSaved(label);
    } catch (e) {
      toast.error(errorText(e));
    }
  };

  const logContact = async (c: Customer) => {
    try {
      await logActivity(c.id, { kind: "contact", text: "Logged manual contact" });
      // The founder's own calendar day, as everywhere else on this page.
      await db.customersUpsert({ id: c.id, last_contact: todayIso() });
    } catch (e) {
      toast.error(failureText(e));
    }
    await data.reload();
  };

  const healthCheck = async () => {
    if (checking || !customers) return;
    setChecking(true);
    try {
      const result = await runHealthCheck(customers);
      if (result) setAtRisk(result);
    } finally {
      setChecking(false);
    }
  };

  const actions = useStableActions<RowActions>({
    stage: (c, s) => void changeInline(c, { stage: s }, "customer stage"),
    plan: (c, p) => void changeInline(c, { plan: p }, "customer plan"),
    managePlans: () => setPlansOpen(true),
    timeline: (c) => setTimelineId(c.id),
    edit: (c) => {
      setForm(customerForm(c));
      setDialogOpen(true);
    },
    remove: (c) => setDeleting(c),
    wantHistory: histories.want,
  });

  const all = customers ?? [];
  const subtitle = customers
    ? `MRR ${formatMoney(payingMrr(all))} · ${all.length} total · ${plans.length} plans`
    : " ";

  return (
    <Page
      width="wide"
      title="Customers"
      subtitle={<span className="font-mono">{subtitle}</span>}
      actions={
        <>
          <Select
            aria-label="Stage filter"
            className="h-8 w-32"
            value={stage}
            onValueChange={setStage}
            options={[
              { value: "all", label: "All stages" },
              ...STAGES.map((s) => ({ value: s, label: s })),
              ...((STAGES as readonly string[]).includes(stage) || stage === "all" ? [] : [{ value: stage, label: stage }]),
            ]}
          />
          <Select
            aria-label="Health filter"
            className="h-8 w-30"
            value={health}
            onValueChange={setHealth}
            options={[{ value: "all", label: "All health" }, ...HEALTHS.map((h) => ({ value: h, label: h }))]}
          />
          <Button variant="secondary" size="sm" className="h-8" onClick={() => setPlansOpen(true)}>
            <Settings2 />
            Plans
          </Button>
          <Button variant="secondary" size="sm" className="h-8" disabled={checking || !customers} onClick={() => void healthCheck()}>
            {checking ? <Loader2 className="animate-spin" /> : <HeartPulse />}
            {checking ? "Checking…" : "Health check"}
          </Button>
          <Button variant="accent" size="sm" className="h-8" onClick={openNew}>
            <Plus />
            New customer
          </Button>
        </>
      }
    >
      <ListState
        state={data}
        isEmpty={() => false}
        skeleton={<SkeletonRows rows={8} rowHeight={48} />}
        empty={{ title: "No customers" }}
      >
        {() =>
          listed.length === 0 ? (
            <EmptyList
              icon={Users}
              title="No customers"
              description={emptyText(stage)}
              action={
                <Button variant="accent" onClick={openNew}>
                  <Plus />
                  Add
                </Button>
              }
            />
          ) : (
            <div role="table" aria-label="Customers" className="@container rounded-xl border border-border bg-surface">
              <div role="row" className={cn(COLUMNS, "h-9 border-b border-hairline px-3 text-2xs font-semibold tracking-wider text-muted uppercase")}>
                {["Name", "Company", "Stage", "Plan", "MRR", "Trend", "Health", "Last contact", ""].map((h, i) => (
                  <span
                    key={i}
                    role="columnheader"
                    className={cn("truncate", h === "MRR" && "text-right", (h === "Company" || h === "Trend") && WIDE_ONLY)}
                  >
                    {h}
                  </span>
                ))}
              </div>
              <VirtualList
                role="rowgroup"
                items={listed}
                getKey={(c) => c.id}
                estimateSize={52}
                renderItem={(c) => (
                  <CustomerRow customer={c} plans={plans} history={histories.map.get(c.id)} actions={actions} />
                )}
              />
            </div>
          )
        }
      </ListState>

      <CustomerDialog
        open={dialogOpen}
        onOpenChange={setDialogOpen}
        form={form}
        onChange={setForm}
        plans={plans}
        onManagePlans={() => setPlansOpen(true)}
        onSubmit={save}
      />
      <PlansDialog open={plansOpen} onOpenChange={setPlansOpen} plans={plans} onPlansChange={setPlans} />
      <ConfirmDialog
        open={deleting !== null}
        onOpenChange={(o) => !o && setDeleting(null)}
        title="Delete customer?"
        description={deleting?.name}
        onConfirm={() => {
          const id = deleting?.id;
          return id ? saveThen(() => db.customersDelete(id), { reload: data.reload }) : undefined;
        }}
      />
      <TimelineSheet customer={timelineCustomer} onClose={() => setTimelineId(null)} onLogContact={logContact} />
      <AtRiskDialog result={atRisk} customers={all} onClose={() => setAtRisk(null)} />
    </Page>
  );
}

interface RowProps {
  customer: Customer;
  plans: string[];
  history: MrrPoint[] | undefined;
  actions: RowActions;
}

const CustomerRow = memo(function CustomerRow({ customer: c, plans, history, actions }: RowProps) {
  // Asked again after the page forgot a history it rewrote.
  useEffect(() => {
    if (history === undefined) actions.wantHistory(c.id);
  }, [c.id, history, actions]);
  const stageOptions: { value: string; label: string }[] = STAGES.map((s) => ({ value: s, label: s }));
  if (!(STAGES as readonly string[]).includes(c.stage)) stageOptions.push({ value: c.stage, label: c.stage });
  const planOptions = [
    { value: NO_PLAN, label: "— no plan —" },
    ...planChoices(plans, c.plan).map((x) => ({ value: x, label: x })),
    { value: "__sep__", label: "", separator: true },
    { value: MANAGE, label: "＋ manage plans…" },
  ];
  return (
    <div role="row" data-testid="customer-row" className={cn(COLUMNS, "h-13 border-b border-hairline px-3 text-sm last:border-b-0 hover:bg-surface-2/50")}>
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
      <div role="cell">
        <Select
          aria-label={`Stage of ${c.name}`}
          className={cn("h-7 rounded-full border-transparent px-2.5 text-xs font-medium", PILL[stageTone(c.stage)])}
          value={c.stage}
          onValueChange={(v) => v !== c.stage && actions.stage(c, v)}
          options={stageOptions}
        />
      </div>
      <div role="cell">
        <Select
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
        <Button variant="ghost" size="icon" className="size-7" aria-label="Timeline" title="Timeline" onClick={() => actions.timeline(c)}>
          <History />
        </Button>
        <Button variant="ghost" size="icon" className="size-7" aria-label="Edit" title="Edit" onClick={() => actions.edit(c)}>
          <Pencil />
        </Button>
        <Button variant="ghost" size="icon" className="size-7" aria-label="Delete" title="Delete" onClick={() => actions.remove(c)}>
          <Trash2 />
        </Button>
      </div>
    </div>
  );
});
