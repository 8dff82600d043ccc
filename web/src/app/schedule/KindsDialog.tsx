// "Event types": the built-in kinds, the custom kinds with their remove buttons and the add form.
import { Plus, X } from "lucide-react";
import { useState } from "react";
import { toast } from "sonner";
import { Button } from "@/components/ui/Button";
import { Dialog } from "@/components/ui/Dialog";
import { Input } from "@/components/ui/Field";
import { PALETTE, kindKeyFor, type EventKind, type IconKey } from "./kinds";
import { ColorSwatches, IconTiles } from "./Pickers";
import { KindIcon } from "./KindIcon";

export interface KindsDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  kinds: readonly EventKind[];
  /** Writes the custom kinds; resolves false when the write failed. */
  onSaveCustom: (custom: EventKind[]) => Promise<boolean>;
}

export function KindsDialog({ open, onOpenChange, kinds, onSaveCustom }: KindsDialogProps) {
  const [name, setName] = useState("");
  const [iconKey, setIconKey] = useState<IconKey>("calendar");
  const [color, setColor] = useState<string>(PALETTE[0]);
  const builtin = kinds.filter((k) => k.builtin);
  const custom = kinds.filter((k) => !k.builtin);

  const add = async () => {
    const label = name.trim();
    if (!label) {
      toast.error("Label is required");
      return;
    }
    const kind: EventKind = { key: kindKeyFor(label), label, iconKey, color, builtin: false };
    if (await onSaveCustom([...custom, kind])) {
      setName("");
      toast.success("Type added");
    }
  };

  return (
    <Dialog open={open} onOpenChange={onOpenChange} title="Event types" wide>
      <p className="mb-4 text-sm text-muted">
        Built-in types are always available. Add custom types for whatever rhythms your week runs on.
      </p>
      <h3 className="mb-2 text-xs font-semibold tracking-wide text-muted uppercase">Built-in</h3>
      <div className="mb-5 flex flex-wrap gap-1.5">
        {builtin.map((k) => (
          <KindChip key={k.key} kind={k} />
        ))}
      </div>
      <h3 className="mb-2 text-xs font-semibold tracking-wide text-muted uppercase">Custom · {custom.length}</h3>
      {custom.length === 0 ? (
        <p className="mb-5 text-sm text-muted-2">None yet.</p>
      ) : (
        <ul className="mb-5 flex flex-wrap gap-1.5">
          {custom.map((k) => (
            <li key={k.key}>
              <KindChip kind={k}>
                <button
                  type="button"
                  aria-label={`Remove ${k.label}`}
                  onClick={() => void onSaveCustom(custom.filter((c) => c.key !== k.key))}
                  className="-mr-1 grid size-5 place-items-center rounded-full text-muted hover:bg-surface-3 hover:text-foreground"
                >
                  <X className="size-3" />
                </button>
              </KindChip>
            </li>
          ))}
        </ul>
      )}
      <form
        className="space-y-3 rounded-xl border border-border bg-surface-2/50 p-3.5"
        onSubmit={(e) => {
          e.preventDefault();
          void add();
        }}
      >
        <h3 className="text-xs font-semibold tracking-wide text-foreground-2 uppercase">Add type</h3>
        <Input
          aria-label="Name"
          placeholder="Name (e.g. Workout, Family call, Therapy)"
          value={name}
          onChange={(e) => setName(e.target.value)}
        />
        <fieldset>
          <legend className="mb-1.5 text-xs font-medium text-foreground-2">Icon</legend>
          <IconTiles value={iconKey} onChange={setIconKey} />
        </fieldset>
        <fieldset>
          <legend className="mb-1.5 text-xs font-medium text-foreground-2">Color</legend>
          <div className="flex flex-wrap gap-1.5" role="radiogroup" aria-label="Color">
            <ColorSwatches value={color} onChange={setColor} />
          </div>
        </fieldset>
        <div className="flex justify-end">
          <Button type="submit" variant="accent" size="sm" disabled={!name.trim()}>
            <Plus className="size-3.5" />
            Add
          </Button>
        </div>
      </form>
    </Dialog>
  );
}

function KindChip({ kind, children }: { kind: EventKind; children?: React.ReactNode }) {
  return (
    <span className="inline-flex h-7 items-center gap-1.5 rounded-full border border-border px-2.5 text-xs text-foreground-2">
      <span className="size-2 rounded-full" style={{ background: kind.color }} />
      <KindIcon iconKey={kind.iconKey} className="size-3.5" />
      {kind.label}
      {children}
    </span>
  );
}
