// The new/edit customer dialog; the page does the saving.
import { useRef } from "react";
import { toast } from "sonner";
import { Button } from "@/components/ui/Button";
import { Input, LabelledField, Textarea } from "@/components/ui/Field";
import { FormDialog } from "@/components/ui/FormDialog";
import { Select } from "@/components/ui/Select";
import { HEALTHS, MRR_NOT_A_NUMBER, STAGES, planChoices, type CustomerForm } from "./logic";

/** Radix selects take no empty value; the dialog's "no plan" travels as this. */
const NO_PLAN = "__none__";

export interface CustomerDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  form: CustomerForm;
  onChange: (form: CustomerForm) => void;
  plans: string[];
  onManagePlans: () => void;
  onSubmit: () => Promise<boolean>;
}

export function CustomerDialog({ open, onOpenChange, form, onChange, plans, onManagePlans, onSubmit }: CustomerDialogProps) {
  // A number field holding text it cannot read ("4e") reports an empty value, which would save 0.
  // Save and Enter meet the browser's check (the field's invalid event); Ctrl+Enter skips it.
  const mrrField = useRef<HTMLInputElement>(null);
  const refuseMrr = () => {
    toast.error(MRR_NOT_A_NUMBER);
    mrrField.current?.focus();
  };
  const submit = () => {
    if (!mrrField.current?.validity.badInput) return onSubmit();
    refuseMrr();
    return Promise.resolve(false);
  };
  const set = <K extends keyof CustomerForm>(key: K, value: CustomerForm[K]) => onChange({ ...form, [key]: value });
  const planOptions = [
    { value: NO_PLAN, label: "—" },
    ...planChoices(plans, form.plan).map((p) => ({ value: p, label: p })),
  ];
  return (
    <FormDialog
      open={open}
      onOpenChange={onOpenChange}
      wide
      title={form.id ? "Edit customer" : "New customer"}
      submitLabel={form.id ? "Save" : "Create"}
      onSubmit={submit}
    >
      <div className="grid grid-cols-2 gap-4">
        <LabelledField
          id="customer-name"
          label={
            <>
              Name <span className="text-danger" aria-hidden>*</span>
            </>
          }
        >
          <Input id="customer-name" data-autofocus aria-required value={form.name} onChange={(e) => set("name", e.target.value)} />
        </LabelledField>
        {/* Plain text: the browser's email check would refuse an address without a word, and the
            field is a contact note that takes any text. */}
        <LabelledField id="customer-email" label="Email">
          <Input
            id="customer-email"
            inputMode="email"
            spellCheck={false}
            value={form.email}
            onChange={(e) => set("email", e.target.value)}
          />
        </LabelledField>
        <LabelledField id="customer-company" label="Company">
          <Input id="customer-company" value={form.company} onChange={(e) => set("company", e.target.value)} />
        </LabelledField>
        <LabelledField id="customer-stage" label="Stage">
          <Select
            id="customer-stage"
            aria-label="Stage"
            value={form.stage}
            onValueChange={(v) => set("stage", v)}
            options={STAGES.map((s) => ({ value: s, label: s }))}
          />
        </LabelledField>
        <LabelledField
          id="customer-plan"
          label="Plan"
          action={
            <Button type="button" variant="link" size="sm" className="mb-1.5 text-xs" onClick={onManagePlans}>
              Manage
            </Button>
          }
        >
          <Select
            id="customer-plan"
            aria-label="Plan"
            value={form.plan === "" ? NO_PLAN : form.plan}
            onValueChange={(v) => set("plan", v === NO_PLAN ? "" : v)}
            options={planOptions}
          />
        </LabelledField>
        <LabelledField id="customer-mrr" label="MRR">
          <Input
            ref={mrrField}
            onInvalid={(e) => e.currentTarget.validity.badInput && (e.preventDefault(), refuseMrr())}
            id="customer-mrr"
            type="number"
            step={0.01}
            value={form.mrr}
            onChange={(e) => set("mrr", e.target.value)}
          />
        </LabelledField>
        <LabelledField id="customer-health" label="Health">
          <Select
            id="customer-health"
            aria-label="Health"
            value={form.health}
            onValueChange={(v) => set("health", v)}
            options={HEALTHS.map((h) => ({ value: h, label: h }))}
          />
        </LabelledField>
        <LabelledField id="customer-contact" label="Last contact">
          <Input id="customer-contact" type="date" value={form.last_contact} onChange={(e) => set("last_contact", e.target.value)} />
        </LabelledField>
      </div>
      <LabelledField id="customer-notes" label="Notes">
        <Textarea id="customer-notes" className="min-h-24" value={form.notes} onChange={(e) => set("notes", e.target.value)} />
      </LabelledField>
    </FormDialog>
  );
}
