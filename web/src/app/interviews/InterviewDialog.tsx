// The new / edit interview dialog: basics and the transcript; a refused save keeps what was typed.
import { useEffect, useId, useState } from "react";
import { toast } from "sonner";
import { FormDialog } from "@/components/ui/FormDialog";
import { Input, Label, Textarea } from "@/components/ui/Field";
import { db } from "@/lib/db";
import { saveThen } from "@/lib/hostData";
import type { Interview } from "@/lib/records";
import { emptyForm, formOf, formPayload, type InterviewForm } from "./interviews";

export interface InterviewDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  /** The interview being edited; null for a new one. */
  editing: Interview | null;
  /** Called with the id written, after the list was reloaded. */
  onSaved: (id: string) => void | Promise<void>;
  reload: () => Promise<void>;
}

export function InterviewDialog({ open, onOpenChange, editing, onSaved, reload }: InterviewDialogProps) {
  const [form, setForm] = useState<InterviewForm>(emptyForm);
  const ids = useId();

  // A fresh form each time the dialog opens.
  useEffect(() => {
    if (open) setForm(editing ? formOf(editing) : emptyForm());
  }, [open, editing]);

  const set = (key: keyof InterviewForm) => (e: { target: { value: string } }) =>
    setForm((f) => ({ ...f, [key]: e.target.value }));

  const submit = async () => {
    const result = formPayload(form, editing);
    if (!result.ok) {
      toast.error(result.error);
      return false;
    }
    let id = "";
    const ok = await saveThen(
      async () => {
        id = await db.interviewsUpsert(result.payload);
      },
      { label: "interview", reload },
    );
    if (ok) await onSaved(id);
    return ok;
  };

  const field = (key: keyof InterviewForm) => `${ids}-${key}`;
  return (
    <FormDialog
      open={open}
      onOpenChange={onOpenChange}
      wide
      title={editing ? "Edit interview" : "New interview"}
      description="Basics and transcript. Extract with AI after saving."
      submitLabel={editing ? "Save" : "Create"}
      onSubmit={submit}
    >
      <div className="grid grid-cols-2 gap-4">
        <div>
          <Label htmlFor={field("agent_name")}>
            Agent name <span className="text-danger">*</span>
          </Label>
          <Input id={field("agent_name")} value={form.agent_name} onChange={set("agent_name")} aria-required />
        </div>
        <div>
          <Label htmlFor={field("brokerage")}>Brokerage</Label>
          <Input id={field("brokerage")} value={form.brokerage} onChange={set("brokerage")} />
        </div>
        <div>
          <Label htmlFor={field("date")}>Date</Label>
          <Input id={field("date")} type="date" value={form.date} onChange={set("date")} />
        </div>
        <div>
          <Label htmlFor={field("years_experience")}>Years experience</Label>
          <Input
            id={field("years_experience")}
            type="number"
            inputMode="numeric"
            min={0}
            step={1}
            value={form.years_experience}
            onChange={set("years_experience")}
          />
        </div>
      </div>
      <div>
        <Label htmlFor={field("raw_transcript")}>Transcript</Label>
        <Textarea
          id={field("raw_transcript")}
          value={form.raw_transcript}
          onChange={set("raw_transcript")}
          placeholder="Paste full transcript here…"
          className="max-h-[40vh] min-h-48 font-mono text-xs"
        />
      </div>
      <div>
        <Label htmlFor={field("notes")}>Notes</Label>
        <Textarea
          id={field("notes")}
          value={form.notes}
          onChange={set("notes")}
          placeholder="Context, follow-ups, anything free-form"
        />
      </div>
    </FormDialog>
  );
}
