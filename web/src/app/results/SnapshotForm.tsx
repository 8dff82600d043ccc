// The card that folds open under the charts to record one day's numbers.
import { X } from "lucide-react";
import { useEffect, useRef, useState, type FormEvent } from "react";
import { toast } from "sonner";
import { Button } from "@/components/ui/Button";
import { Input, Label } from "@/components/ui/Field";
import { cn } from "@/lib/cn";
import { todayIso } from "@/lib/format";
import { checkSnapshot, emptyForm, NUMBER_FIELDS, type SnapshotForm as Form, type SnapshotPayload } from "./snapshotForm";

export interface SnapshotFormProps {
  open: boolean;
  /** No snapshot exists yet: the first-run title and text, and no way to fold it away. */
  first: boolean;
  /** Dates that already hold a snapshot (saving one of them replaces its numbers). */
  taken: ReadonlySet<string>;
  /** Changes when the user asks for the form, so it takes the keyboard focus. */
  focusSignal: number;
  onClose: () => void;
  onSave: (payload: SnapshotPayload) => Promise<boolean>;
}

export function SnapshotForm({ open, first, taken, focusSignal, onClose, onSave }: SnapshotFormProps) {
  const [form, setForm] = useState<Form>(() => emptyForm(todayIso()));
  const [busy, setBusy] = useState(false);
  const [invalid, setInvalid] = useState<keyof Form | null>(null);
  const inputs = useRef<Partial<Record<keyof Form, HTMLInputElement | null>>>({});

  useEffect(() => {
    if (focusSignal) inputs.current.mrr?.focus();
  }, [focusSignal]);

  const set = (key: keyof Form, value: string) => {
    setForm((f) => ({ ...f, [key]: value }));
    if (invalid === key) setInvalid(null);
  };

  const submit = async (e: FormEvent) => {
    e.preventDefault();
    if (busy) return;
    // A number field holding something the browser cannot read reports an empty value; catch it.
    const values = { ...form };
    for (const { key } of NUMBER_FIELDS) if (inputs.current[key]?.validity.badInput) values[key] = "NaN";
    const checked = checkSnapshot(values);
    if (!checked.ok) {
      toast.error(checked.error);
      setInvalid(checked.field);
      inputs.current[checked.field]?.focus();
      return;
    }
    setBusy(true);
    const saved = await onSave(checked.payload);
    setBusy(false);
    if (saved) {
      setForm(emptyForm(todayIso()));
      onClose();
    }
  };

  return (
    // Folding animates the row height; once folded the card is hidden outright (visibility flips
    // at the end of the motion), so nothing in it can be reached or read out. Opening shows it at
    // once, so it can take the focus straight away.
    <div
      className={cn(
        "grid duration-200 ease-out",
        open ? "visible grid-rows-[1fr] transition-[grid-template-rows]" : "invisible grid-rows-[0fr] transition-[grid-template-rows,visibility]",
      )}
    >
      <div className="min-h-0 overflow-hidden" inert={!open}>
        <section aria-label="Snapshot" className="rounded-xl border border-border bg-surface px-5 py-4">
          <header className="flex items-start justify-between gap-4">
            <div>
              <h2 className="text-md font-semibold tracking-title text-foreground">{first ? "Record your first snapshot" : "New snapshot"}</h2>
              {first && (
                <p className="mt-1 max-w-narrow text-sm text-muted">
                  Enter where the numbers are today. Do this weekly — flat weeks still count. The only way trends appear is if you keep showing up.
                </p>
              )}
            </div>
            {!first && (
              <Button variant="ghost" size="icon" aria-label="Close" onClick={onClose} className="-mt-1 -mr-2 size-7">
                <X />
              </Button>
            )}
          </header>
          <form onSubmit={submit} noValidate className="mt-4 grid grid-cols-[1.4fr_1.1fr_1fr_1fr_1fr_auto] items-end gap-3">
            <div>
              <Label htmlFor="snapshot-date">Date</Label>
              <Input
                id="snapshot-date"
                type="date"
                className="aria-invalid:border-danger"
                ref={(el) => void (inputs.current.date = el)}
                aria-invalid={invalid === "date"}
                value={form.date}
                onChange={(e) => set("date", e.target.value)}
              />
            </div>
            {NUMBER_FIELDS.map(({ key, label, whole }) => (
              <div key={key}>
                <Label htmlFor={`snapshot-${key}`}>{label}</Label>
                <Input
                  id={`snapshot-${key}`}
                  type="number"
                  inputMode={whole ? "numeric" : "decimal"}
                  step={whole ? 1 : 0.01}
                  min={0}
                  placeholder="0"
                  ref={(el) => void (inputs.current[key] = el)}
                  aria-invalid={invalid === key}
                  className="font-mono aria-invalid:border-danger"
                  value={form[key]}
                  onChange={(e) => set(key, e.target.value)}
                />
              </div>
            ))}
            <Button type="submit" variant="accent" disabled={busy} aria-busy={busy}>
              Save snapshot
            </Button>
          </form>
          <p className="mt-2 h-4 text-xs text-muted" aria-live="polite">
            {taken.has(form.date) ? "A snapshot for this date exists — saving replaces its numbers." : ""}
          </p>
        </section>
      </div>
    </div>
  );
}
