// The colour swatches and icon tiles the event drawer and the types dialog pick from.
import { Check } from "lucide-react";
import { cn } from "@/lib/cn";
import { KindIcon } from "./KindIcon";
import { ICON_KEYS, PALETTE, type IconKey } from "./kinds";

export const SELECTED_RING = "ring-2 ring-accent ring-offset-1 ring-offset-surface";

/** One radio per palette colour, named by its hex value. */
export function ColorSwatches({ value, onChange }: { value: string | null; onChange: (c: string) => void }) {
  return (
    <>
      {PALETTE.map((c) => (
        <button
          key={c}
          type="button"
          role="radio"
          aria-checked={value === c}
          aria-label={c}
          onClick={() => onChange(c)}
          className={cn("grid size-6 place-items-center rounded-full text-white", value === c && SELECTED_RING)}
          style={{ background: c }}
        >
          {value === c && <Check className="size-3" />}
        </button>
      ))}
    </>
  );
}

export function IconTiles({ value, onChange }: { value: IconKey; onChange: (k: IconKey) => void }) {
  return (
    <div className="flex flex-wrap gap-1" role="radiogroup" aria-label="Icon">
      {ICON_KEYS.map((k) => (
        <button
          key={k}
          type="button"
          role="radio"
          aria-checked={value === k}
          aria-label={k}
          onClick={() => onChange(k)}
          className={cn(
            "grid size-8 place-items-center rounded-lg border border-transparent text-muted hover:bg-surface-3",
            value === k && "border-accent bg-accent-soft text-accent",
          )}
        >
          <KindIcon iconKey={k} className="size-4" />
        </button>
      ))}
    </div>
  );
}

