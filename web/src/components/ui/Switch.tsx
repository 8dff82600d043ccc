// On/off switch built on the Radix primitive.
import * as RSw from "@radix-ui/react-switch";
import { cn } from "@/lib/cn";

export interface SwitchProps {
  checked: boolean;
  onCheckedChange: (checked: boolean) => void;
  disabled?: boolean;
  id?: string;
  "aria-label"?: string;
}

export function Switch({ checked, onCheckedChange, disabled, id, ...aria }: SwitchProps) {
  return (
    <RSw.Root
      id={id}
      checked={checked}
      onCheckedChange={onCheckedChange}
      disabled={disabled}
      aria-label={aria["aria-label"]}
      className={cn(
        "relative inline-flex h-5 w-9 shrink-0 items-center rounded-full border border-border-strong transition-colors duration-200",
        "bg-surface-3 data-[state=checked]:border-transparent data-[state=checked]:bg-accent disabled:opacity-50",
      )}
    >
      <RSw.Thumb className="block size-4 translate-x-0.5 rounded-full bg-knob shadow transition-transform duration-200 data-[state=checked]:translate-x-4" />
    </RSw.Root>
  );
}
