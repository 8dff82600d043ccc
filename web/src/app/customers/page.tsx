// The customers page: the CRM table with inline stage and plan, the customer dialog, the plan list,
// each customer's timeline and the AI health check.
import { HeartPulse, Loader2, Plus, Settings2, Users } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { Button } from "@/components/ui/Button";
import { ConfirmDialog } from "@/components/ui/ConfirmDialog";
import { EmptyList, ListState } from "@/components/ui/ListState";
import { Page } from "@/components/ui/Page";
import { SkeletonRows } from "@/components/ui/Skeleton";
import type { AtRisk } from "@/lib/aiPrompts";
import { runHealthCheck } from "@/lib/aiActions";
import { db } from "@/lib/db";
import { formatMoney } from "@/lib/format";
import { useNewRecord, useQueryParam } from "@/lib/hooks";
import { saveThen } from "@/lib/hostData";
import type { Customer } from "@/lib/records";
import { AtRiskDialog } from "./AtRiskDialog";
import { CustomerDialog } from "./CustomerDialog";
import type { RowActions } from "./CustomerRow";
import { CustomerFilters } from "./CustomerFilters";
import { CustomerTable } from "./CustomerTable";
import {
  NEW_CUSTOMER,
  customerForm,
  emptyText,
  filterCustomers,
  payingMrr,
  type CustomerForm,
} from "./logic";
import { PlansDialog } from "./PlansDialog";
import { TimelineSheet } from "./TimelineSheet";
import { useCustomersData } from "./useCustomersData";
import { useStableActions } from "./useStableActions";

export default function CustomersPage() {
  const { data, customers, plans, setPlans, histories, saveForm, changeInline, logContact } = useCustomersData();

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

  const listed = useMemo(() => filterCustomers(customers ?? [], stage, health), [customers, stage, health]);
  const timelineCustomer = customers?.find((c) => c.id === timelineId) ?? null;

  const openNew = () => {
    setForm(NEW_CUSTOMER);
    setDialogOpen(true);
  };
  useNewRecord(openNew);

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
          <CustomerFilters stage={stage} onStage={setStage} health={health} onHealth={setHealth} />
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
            <CustomerTable customers={listed} plans={plans} histories={histories} actions={actions} />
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
        onSubmit={() => saveForm(form, (id) => setForm((f) => ({ ...f, id })))}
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
