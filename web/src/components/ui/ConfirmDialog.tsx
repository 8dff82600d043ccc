// Asks before a destructive action; the confirm button is busy while it runs and the dialog closes
// unless the action reports failure.
import type { ReactNode } from "react";
import { Button } from "./Button";
import { Dialog } from "./Dialog";
import { useGuardedRun, type DialogAction } from "./useGuardedRun";

export interface ConfirmDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  title: ReactNode;
  description?: ReactNode;
  confirmLabel?: string;
  cancelLabel?: string;
  /** "danger" (default) for deletions, "accent" for other confirmations. */
  tone?: "danger" | "accent";
  /** Resolving false keeps the dialog open (saveThen does so on failure). */
  onConfirm: DialogAction;
}

export function ConfirmDialog({
  open,
  onOpenChange,
  title,
  description,
  confirmLabel = "Delete",
  cancelLabel = "Cancel",
  tone = "danger",
  onConfirm,
}: ConfirmDialogProps) {
  const { busy, run: confirm } = useGuardedRun(onConfirm, () => onOpenChange(false));
  return (
    <Dialog
      open={open}
      onOpenChange={(o) => !busy && onOpenChange(o)}
      title={title}
      description={description}
      footer={
        <>
          <Button variant="ghost" onClick={() => onOpenChange(false)} disabled={busy}>
            {cancelLabel}
          </Button>
          <Button variant={tone} data-autofocus onClick={() => void confirm()} disabled={busy} aria-busy={busy}>
            {confirmLabel}
          </Button>
        </>
      }
    />
  );
}
