// Drop-down select built on the Radix primitive.
import * as RS from "@radix-ui/react-select";
import { Check, ChevronDown } from "lucide-react";
import { cn } from "@/lib/cn";
import { CHEVRON_DOWN, stillIcon } from "./stillIcon";

export interface SelectOption {
  value: string;
  label: string;
  /** Shown but not choosable. */
  disabled?: boolean;
  /** A dividing line instead of an option (value and label unused). */
  separator?: boolean;
}

export interface SelectProps {
  value: string;
  onValueChange: (value: string) => void;
  options: SelectOption[];
  placeholder?: string;
  className?: string;
  id?: string;
  "aria-label"?: string;
}

const TRIGGER =
  "inline-flex h-9 w-full items-center justify-between gap-2 rounded-lg border border-border-strong bg-surface-2 px-3 text-sm text-foreground outline-none focus:border-accent focus:ring-3 focus:ring-accent-soft data-[placeholder]:text-muted-2";

export function Select({ value, onValueChange, options, placeholder, className, id, ...aria }: SelectProps) {
  return (
    <RS.Root value={value} onValueChange={onValueChange}>
      <RS.Trigger id={id} aria-label={aria["aria-label"]} className={cn(TRIGGER, className)}>
        <RS.Value placeholder={placeholder} />
        <RS.Icon>
          <ChevronDown className="size-4 text-muted" />
        </RS.Icon>
      </RS.Trigger>
      <RS.Portal>
        <RS.Content
          position="popper"
          sideOffset={4}
          className="layer-popover max-h-72 min-w-[var(--radix-select-trigger-width)] overflow-hidden rounded-lg border border-border-strong bg-surface-2 p-1 shadow-pop"
        >
          <RS.Viewport>
            {options.map((o) =>
              o.separator ? (
                <RS.Separator key={o.value} className="mx-1 my-1 h-px bg-border" />
              ) : (
              <RS.Item
                key={o.value}
                value={o.value}
                disabled={o.disabled}
                className="relative flex h-8 cursor-default items-center rounded-md pr-2 pl-7 text-sm text-foreground-2 outline-none select-none data-[highlighted]:bg-surface-3 data-[highlighted]:text-foreground data-[disabled]:opacity-45"
              >
                <RS.ItemIndicator className="absolute left-2">
                  <Check className="size-3.5 text-accent" />
                </RS.ItemIndicator>
                <RS.ItemText>{o.label}</RS.ItemText>
              </RS.Item>
              ),
            )}
          </RS.Viewport>
        </RS.Content>
      </RS.Portal>
    </RS.Root>
  );
}

// The face's chevron, the trigger's icon as fixed markup (a face mounts with every row scrolled in).
const FACE_CHEVRON = stillIcon(CHEVRON_DOWN, "size-4 text-muted");

/**
 * A closed Select drawn without mounting one: the same look, role, name and shown label, but no
 * option list behind it. Long lists show it in rows nobody is pointing at or focused on (a Select
 * mounts all its options) and swap the real Select in when the row is hovered or focused.
 */
export function SelectFace({ value, options, placeholder, className, id, ...aria }: Omit<SelectProps, "onValueChange">) {
  // As the Select: the placeholder only while nothing is chosen, blank for a value with no option.
  const empty = value === "";
  const label = empty ? placeholder : options.find((o) => !o.separator && o.value === value)?.label;
  return (
    <button
      type="button"
      role="combobox"
      aria-expanded={false}
      aria-autocomplete="none"
      id={id}
      aria-label={aria["aria-label"]}
      data-state="closed"
      data-placeholder={empty ? "" : undefined}
      className={cn(TRIGGER, className)}
    >
      <span style={{ pointerEvents: "none" }}>{label}</span>
      <span aria-hidden>{FACE_CHEVRON}</span>
    </button>
  );
}
