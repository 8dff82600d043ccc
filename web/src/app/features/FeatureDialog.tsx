// The new-feature dialog; a refused save keeps what was typed.
import { useEffect, useId, useState } from "react";
import { toast } from "sonner";
import { FormDialog } from "@/components/ui/FormDialog";
import { Input, Label, Textarea } from "@/components/ui/Field";
import { Select } from "@/components/ui/Select";
import { db } from "@/lib/db";
import { saveThen } from "@/lib/hostData";
import { EFFORTS, STATUSES, emptyFeatureForm, newFeaturePayload, type FeatureForm, type Status } from "./features";

const STATUS_OPTIONS = STATUSES.map((s) => ({ value: s.status, label: s.label }));
const PRIORITY_OPTIONS = [1, 2, 3, 4, 5].map((p) => ({ value: String(p), label: `P${p}` }));
const EFFORT_OPTIONS = EFFORTS.map((e) => ({ value: e, label: e }));

export function FeatureDialog({
  open,
  onOpenChange,
  reload,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  reload: () => Promise<void>;
}) {
  const [form, setForm] = useState<FeatureForm>(emptyFeatureForm);
  const ids = useId();
  useEffect(() => {
    if (open) setForm(emptyFeatureForm());
  }, [open]);

  const set = <K extends keyof FeatureForm>(key: K, value: FeatureForm[K]) => setForm((f) => ({ ...f, [key]: value }));

  const submit = async () => {
    const payload = newFeaturePayload(form);
    if (!payload) {
      toast.error("Name required");
      return false;
    }
    return saveThen(() => db.featuresUpsert(payload), { label: "feature", reload });
  };

  const id = (key: string) => `${ids}-${key}`;
  return (
    <FormDialog open={open} onOpenChange={onOpenChange} title="New feature" submitLabel="Create" onSubmit={submit}>
      <div>
        <Label htmlFor={id("name")}>
          Name <span className="text-danger">*</span>
        </Label>
        <Input id={id("name")} value={form.name} onChange={(e) => set("name", e.target.value)} aria-required />
      </div>
      <div>
        <Label htmlFor={id("description")}>One-line description</Label>
        <Textarea
          id={id("description")}
          value={form.description}
          onChange={(e) => set("description", e.target.value)}
          className="min-h-16"
        />
      </div>
      <div className="grid grid-cols-3 gap-3">
        <div>
          <Label htmlFor={id("status")}>Status</Label>
          <Select id={id("status")} value={form.status} onValueChange={(v) => set("status", v as Status)} options={STATUS_OPTIONS} />
        </div>
        <div>
          <Label htmlFor={id("priority")}>Priority</Label>
          <Select
            id={id("priority")}
            value={String(form.priority)}
            onValueChange={(v) => set("priority", Number(v))}
            options={PRIORITY_OPTIONS}
          />
        </div>
        <div>
          <Label htmlFor={id("effort")}>Effort</Label>
          <Select id={id("effort")} value={form.effort_estimate} onValueChange={(v) => set("effort_estimate", v)} options={EFFORT_OPTIONS} />
        </div>
      </div>
      <div>
        <Label htmlFor={id("notes")}>Notes</Label>
        <Textarea id={id("notes")} value={form.notes} onChange={(e) => set("notes", e.target.value)} />
      </div>
    </FormDialog>
  );
}
