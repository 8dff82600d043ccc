// The drawer that creates or edits one event: every field, the reminder switches and the footer.
import { AlertTriangle, CalendarPlus, Pencil } from "lucide-react";
import { useId, type ReactNode } from "react";
import { Button } from "@/components/ui/Button";
import { Input, Label, Textarea } from "@/components/ui/Field";
import { Sheet } from "@/components/ui/Sheet";
import { Switch } from "@/components/ui/Switch";
import { cn } from "@/lib/cn";
import { RECURRENCES, withKind, type EventDraft } from "./eventForm";
import { KindIcon } from "./KindIcon";
import { type EventKind } from "./kinds";
import { ColorSwatches, SELECTED_RING } from "./Pickers";

export interface EventDrawerProps {
  draft: EventDraft | null;
  kinds: readonly EventKind[];
  busy: boolean;
  onChange: (draft: EventDraft) => void;
  onClose: () => void;
  onSave: () => void;
  onDelete: () => void;
}

export function EventDrawer({ draft, kinds, busy, onChange, onClose, onSave, onDelete }: EventDrawerProps) {
  const id = useId();
  const editing = Boolean(draft?.id);
  return (
    <Sheet
      open={draft !== null}
      onOpenChange={(open) => !open && onClose()}
      title={editing ? "Edit event" : "New event"}
      testId="event-drawer"
      width={440}
      icon={
        <span className="grid size-8 place-items-center rounded-lg bg-accent-soft text-accent">
          {editing ? <Pencil className="size-4" /> : <CalendarPlus className="size-4" />}
        </span>
      }
    >
      {draft && (
        <form
          // The page reads every field itself (a fractional lead is cut, not refused by the browser).
          noValidate
          className="flex min-h-0 flex-1 flex-col"
          onSubmit={(e) => {
            e.preventDefault();
            onSave();
          }}
        >
          <div className="min-h-0 flex-1 space-y-4 overflow-y-auto px-5 pb-5">
            <Field label="Title" htmlFor={`${id}-title`}>
              <Input
                id={`${id}-title`}
                data-autofocus
                placeholder="What's happening"
                value={draft.title}
                onChange={(e) => onChange({ ...draft, title: e.target.value })}
              />
            </Field>
            <fieldset>
              <legend className="mb-1.5 text-xs font-medium text-foreground-2">Type</legend>
              <div className="flex flex-wrap gap-1.5" role="radiogroup" aria-label="Type">
                {kinds.map((k) => (
                  <button
                    key={k.key}
                    type="button"
                    role="radio"
                    aria-checked={draft.kind === k.key}
                    onClick={() => onChange(withKind(draft, k.key))}
                    className={cn(
                      "inline-flex h-7 items-center gap-1.5 rounded-full border border-border px-2.5 text-xs text-foreground-2 transition-colors hover:bg-surface-2",
                      draft.kind === k.key && "border-transparent text-foreground",
                    )}
                    style={draft.kind === k.key ? { background: `color-mix(in srgb, ${k.color} 26%, var(--surface))` } : undefined}
                  >
                    <KindIcon iconKey={k.iconKey} className="size-3.5" />
                    {k.label}
                  </button>
                ))}
              </div>
            </fieldset>
            <div className="grid grid-cols-2 gap-3">
              <Field label="Start" htmlFor={`${id}-start`}>
                <Input
                  id={`${id}-start`}
                  type="datetime-local"
                  value={draft.start}
                  onChange={(e) => onChange({ ...draft, start: e.target.value })}
                />
              </Field>
              <Field label="End" htmlFor={`${id}-end`}>
                <Input
                  id={`${id}-end`}
                  type="datetime-local"
                  value={draft.end}
                  onChange={(e) => onChange({ ...draft, end: e.target.value })}
                />
              </Field>
            </div>
            <Field label="Repeats" htmlFor={`${id}-repeat`}>
              <select
                id={`${id}-repeat`}
                value={draft.recurrence}
                onChange={(e) => onChange({ ...draft, recurrence: e.target.value })}
                className="h-9 w-full rounded-lg border border-border-strong bg-surface-2 px-2.5 text-sm text-foreground outline-none focus:border-accent focus:ring-3 focus:ring-accent-soft"
              >
                {RECURRENCES.map((r) => (
                  <option key={r.value} value={r.value}>
                    {r.label}
                  </option>
                ))}
              </select>
            </Field>
            <fieldset>
              <legend className="mb-1.5 text-xs font-medium text-foreground-2">Color</legend>
              <div className="flex flex-wrap items-center gap-1.5" role="radiogroup" aria-label="Color">
                <button
                  type="button"
                  role="radio"
                  title="Use type color"
                  aria-label="Use type color"
                  aria-checked={draft.color === null}
                  onClick={() => onChange({ ...draft, color: null })}
                  className={cn(
                    "grid size-6 place-items-center rounded-full border border-border-strong text-3xs font-semibold text-muted",
                    draft.color === null && SELECTED_RING,
                  )}
                >
                  A
                </button>
                <ColorSwatches value={draft.color} onChange={(color) => onChange({ ...draft, color })} />
              </div>
            </fieldset>
            <Field label="Description" htmlFor={`${id}-desc`}>
              <Textarea
                id={`${id}-desc`}
                placeholder="Notes, links, context…"
                value={draft.description}
                onChange={(e) => onChange({ ...draft, description: e.target.value })}
              />
            </Field>

            <section className="space-y-3 rounded-xl border border-border bg-surface-2/50 p-3.5">
              <h3 className="text-xs font-semibold tracking-wide text-foreground-2 uppercase">Reminders</h3>
              <Field label="Notify minutes before" htmlFor={`${id}-lead`}>
                <Input
                  id={`${id}-lead`}
                  type="number"
                  min={0}
                  step={1}
                  className="w-28"
                  value={draft.notifyBefore}
                  onChange={(e) => onChange({ ...draft, notifyBefore: e.target.value })}
                />
              </Field>
              <SwitchRow
                label="Send a desktop notification"
                hint="Uses your OS notification center."
                checked={draft.osNotify}
                onChange={(osNotify) => onChange({ ...draft, osNotify })}
              />
              <SwitchRow
                label="Take over the whole screen"
                hint="Forces a full-window overlay that's hard to ignore. For bedtime, stand-ups, medication, etc."
                checked={draft.fullScreen}
                onChange={(fullScreen) => onChange({ ...draft, fullScreen })}
              />
              {draft.fullScreen && (
                <p role="note" className="flex gap-2 rounded-lg bg-warning/12 p-2.5 text-xs text-warning">
                  <AlertTriangle className="mt-0.5 size-3.5 shrink-0" />
                  Disruptive. Vantoro will fill your screen and demand a tap to dismiss. Save work first.
                </p>
              )}
            </section>
          </div>
          <footer className="flex shrink-0 items-center gap-2 border-t border-hairline px-5 py-3.5">
            {editing && (
              <Button type="button" variant="danger" size="sm" onClick={onDelete} disabled={busy}>
                Delete
              </Button>
            )}
            <span className="flex-1" />
            <Button type="button" variant="ghost" size="sm" onClick={onClose}>
              Cancel
            </Button>
            <Button type="submit" variant="accent" size="sm" disabled={busy}>
              Save
            </Button>
          </footer>
        </form>
      )}
    </Sheet>
  );
}

function Field({ label, htmlFor, children }: { label: string; htmlFor: string; children: ReactNode }) {
  return (
    <div>
      <Label htmlFor={htmlFor}>{label}</Label>
      {children}
    </div>
  );
}

function SwitchRow({ label, hint, checked, onChange }: { label: string; hint: string; checked: boolean; onChange: (v: boolean) => void }) {
  return (
    <div className="flex items-start justify-between gap-3">
      <div className="min-w-0">
        <div className="text-sm text-foreground">{label}</div>
        <div className="text-xs text-muted">{hint}</div>
      </div>
      <Switch checked={checked} onCheckedChange={onChange} aria-label={label} />
    </div>
  );
}
