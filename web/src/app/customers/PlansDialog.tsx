// The plan list editor: every change is written at once and handed back to the page.
import { Plus, X } from "lucide-react";
import { useState } from "react";
import { toast } from "sonner";
import { Button } from "@/components/ui/Button";
import { Dialog } from "@/components/ui/Dialog";
import { Input } from "@/components/ui/Field";
import { failureText } from "@/lib/errors";
import { DEFAULT_PLANS, normalisePlans, setSetting } from "@/lib/settings";

export interface PlansDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  plans: string[];
  onPlansChange: (plans: string[]) => void;
}

export function PlansDialog({ open, onOpenChange, plans, onPlansChange }: PlansDialogProps) {
  const [name, setName] = useState("");

  const write = async (next: string[]) => {
    const list = normalisePlans(next);
    try {
      await setSetting("customer_plans", list);
    } catch (e) {
      toast.error(failureText(e));
      return false;
    }
    onPlansChange(list);
    return true;
  };

  const add = async () => {
    const n = name.trim();
    if (n === "") return;
    if (plans.includes(n)) {
      toast.error("Plan already exists");
      return;
    }
    if (await write([...plans, n])) setName("");
  };

  return (
    <Dialog
      open={open}
      onOpenChange={onOpenChange}
      title="Plans"
      description="Create plan names that match how you actually sell. Remove ones you don't use."
      footer={
        <>
          <Button variant="ghost" className="mr-auto" onClick={() => void write([...DEFAULT_PLANS])}>
            Reset to defaults
          </Button>
          <Button variant="accent" onClick={() => onOpenChange(false)}>
            Done
          </Button>
        </>
      }
    >
      {plans.length === 0 ? (
        <p className="rounded-lg border border-dashed border-border-strong px-3 py-4 text-center text-sm text-muted">
          No plans yet — add your first one below.
        </p>
      ) : (
        <ul aria-label="Plans" className="flex flex-col gap-1">
          {plans.map((p) => (
            <li key={p} className="flex h-9 items-center justify-between rounded-lg bg-surface-2 pr-1 pl-3">
              <span className="truncate font-mono text-sm text-foreground">{p}</span>
              <Button
                variant="ghost"
                size="icon"
                className="size-7"
                aria-label={`Remove ${p}`}
                onClick={() => void write(plans.filter((x) => x !== p))}
              >
                <X />
              </Button>
            </li>
          ))}
        </ul>
      )}
      <div className="mt-3 flex gap-2">
        <Input
          aria-label="New plan"
          data-autofocus
          placeholder="e.g. studio, pro-annual, enterprise"
          value={name}
          onChange={(e) => setName(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === "Enter") {
              e.preventDefault();
              void add();
            }
          }}
        />
        <Button variant="secondary" onClick={() => void add()}>
          <Plus />
          Add
        </Button>
      </div>
    </Dialog>
  );
}
