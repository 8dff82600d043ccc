// The dialog that records a new decision or edits one: date and summary side by side, reasoning, tags.
import { Input, LabelledField, Textarea } from "@/components/ui/Field";
import { FormDialog } from "@/components/ui/FormDialog";
import type { DecisionForm } from "./logic";

interface Props {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  form: DecisionForm;
  onChange: (form: DecisionForm) => void;
  /** Resolves false to keep the dialog open with what was typed. */
  onSubmit: () => Promise<boolean | void>;
}

export function DecisionDialog({ open, onOpenChange, form, onChange, onSubmit }: Props) {
  return (
    <FormDialog
      open={open}
      onOpenChange={onOpenChange}
      wide
      title={form.id ? "Edit decision" : "New decision"}
      submitLabel={form.id ? "Save" : "Record"}
      onSubmit={onSubmit}
    >
      <div className="grid grid-cols-[10rem_1fr] gap-4">
        <LabelledField id="decision-date" label="Date">
          <Input
            id="decision-date"
            type="date"
            value={form.date ?? ""}
            onChange={(e) => onChange({ ...form, date: e.target.value })}
          />
        </LabelledField>
        <LabelledField
          id="decision-summary"
          label={
            <>
              Summary <span className="text-danger" aria-hidden>*</span>
            </>
          }
        >
          <Input
            id="decision-summary"
            data-autofocus
            aria-required
            value={form.summary}
            onChange={(e) => onChange({ ...form, summary: e.target.value })}
          />
        </LabelledField>
      </div>
      <LabelledField id="decision-reasoning" label="Reasoning">
        <Textarea
          id="decision-reasoning"
          className="min-h-40"
          value={form.reasoning ?? ""}
          onChange={(e) => onChange({ ...form, reasoning: e.target.value })}
        />
      </LabelledField>
      <LabelledField id="decision-tags" label="Tags (comma-separated)">
        <Input
          id="decision-tags"
          placeholder="pricing, positioning, tech-debt"
          value={form.tags}
          onChange={(e) => onChange({ ...form, tags: e.target.value })}
        />
      </LabelledField>
    </FormDialog>
  );
}
