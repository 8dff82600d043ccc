// A button that swaps its icon for a spinner and its label for a busy label while an action runs.
import { LoaderCircle } from "lucide-react";
import { forwardRef, type ReactNode } from "react";
import { Button, type ButtonProps } from "./Button";

export interface BusyButtonProps extends ButtonProps {
  busy: boolean;
  /** The label while busy ("Generating…"). */
  busyLabel: ReactNode;
  /** The icon while idle. */
  icon?: ReactNode;
}

export const BusyButton = forwardRef<HTMLButtonElement, BusyButtonProps>(function BusyButton(
  { busy, busyLabel, icon, disabled, children, ...rest },
  ref,
) {
  return (
    <Button ref={ref} disabled={busy || disabled} aria-busy={busy} {...rest}>
      {busy ? <LoaderCircle className="animate-spin" aria-hidden /> : icon}
      {busy ? busyLabel : children}
    </Button>
  );
});
