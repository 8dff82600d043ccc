// The goals dialog: a revenue target and a paying-customers target, 0 hiding either.
import { useState } from "react";
import { Input, Label } from "@/components/ui/Field";
import { FormDialog } from "@/components/ui/FormDialog";
import type { ResultsGoals } from "@/lib/settings";
import { goalsFrom } from "./snapshotForm";

export function GoalsDialog({
  open,
  onOpenChange,
  goals,
  onSave,
}: {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  goals: ResultsGoals;
  onSave: (goals: ResultsGoals) => Promise<boolean>;
}) {
  const [mrr, setMrr] = useState("");
  const [paying, setPaying] = useState("");
  // Each opening starts from the goals in force, not from what was typed and cancelled before;
  // set while rendering so the old entries never flash.
  const [wasOpen, setWasOpen] = useState(false);
  if (open !== wasOpen) {
    setWasOpen(open);
    if (open) {
      setMrr(String(goals.mrr));
      setPaying(String(goals.paying));
    }
  }

  return (
    <FormDialog
      open={open}
      onOpenChange={onOpenChange}
      caption="Targets"
      title="Set your goals"
      description="Progress bars appear next to your headline when a goal is set. Leave a goal at 0 to hide it."
      submitLabel="Save goals"
      onSubmit={() => onSave(goalsFrom(mrr, paying))}
    >
      <div className="grid grid-cols-2 gap-4">
        <div>
          <Label htmlFor="goal-mrr">Revenue goal ($ / month)</Label>
          <Input id="goal-mrr" type="number" step={0.01} value={mrr} onChange={(e) => setMrr(e.target.value)} />
        </div>
        <div>
          <Label htmlFor="goal-paying">Paying customers goal</Label>
          <Input id="goal-paying" type="number" value={paying} onChange={(e) => setPaying(e.target.value)} />
        </div>
      </div>
    </FormDialog>
  );
}
