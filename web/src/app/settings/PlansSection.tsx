// Customer plans: the plan names as chips, added, removed and reset to the defaults.
import { Plus, RotateCcw, X } from "lucide-react";
import { useState } from "react";
import { toast } from "sonner";
import { Button } from "@/components/ui/Button";
import { Input } from "@/components/ui/Field";
import { saveThen } from "@/lib/hostData";
import { setSetting, SETTINGS } from "@/lib/settings";
import type { SectionProps } from "./load";
import { addPlan } from "./logic";
import { Panel } from "./Section";

export function PlansSection({ data, reload }: SectionProps) {
  const [entry, setEntry] = useState("");
  // One write at a time: each change is made to the list as last stored, never to a stale copy.
  const [saving, setSaving] = useState(false);
  const plans = data.plans;
  const save = async (next: string[], success?: string) => {
    setSaving(true);
    try {
      return await saveThen(() => setSetting("customer_plans", next), { label: "customer plans", success, reload });
    } finally {
      setSaving(false);
    }
  };

  const add = async () => {
    if (saving) return;
    const result = addPlan(plans, entry);
    if (!result.ok) {
      if (result.error) toast.error(result.error);
      return;
    }
    if (await save(result.plans, "Plan added")) setEntry("");
  };

  return (
    <Panel
      title="Customer plans"
      description="Whatever plan names your business actually uses. Starter, Pro, $99/mo, Concierge — entirely up to you."
    >
      <ul aria-label="Plans" className="flex min-h-8 flex-wrap gap-2">
        {plans.length === 0 ? (
          <li className="text-sm text-muted">No plans defined.</li>
        ) : (
          plans.map((plan) => (
            <li
              key={plan}
              className="inline-flex h-8 items-center gap-1 rounded-full border border-border bg-surface-2 pr-1 pl-3 text-sm text-foreground"
            >
              {plan}
              <button
                type="button"
                aria-label={`Remove ${plan}`}
                disabled={saving}
                onClick={() => void save(plans.filter((p) => p !== plan))}
                className="grid size-6 place-items-center rounded-full text-muted outline-none hover:bg-surface-3 hover:text-foreground focus-visible:ring-2 focus-visible:ring-accent"
              >
                <X className="size-3.5" />
              </button>
            </li>
          ))
        )}
      </ul>
      <form
        className="mt-4 flex gap-2"
        onSubmit={(e) => {
          e.preventDefault();
          void add();
        }}
      >
        <Input
          aria-label="New plan"
          value={entry}
          onChange={(e) => setEntry(e.target.value)}
          placeholder="e.g. starter, pro, enterprise, $99/mo…"
        />
        <Button type="submit" variant="accent" disabled={saving}>
          <Plus /> Add
        </Button>
        <Button variant="outline" disabled={saving} onClick={() => void save(SETTINGS.customer_plans.fallback, "Reset to defaults")}>
          <RotateCcw /> Reset
        </Button>
      </form>
    </Panel>
  );
}
