// A dialog holding a form: Enter (Ctrl+Enter in a multi-line field) submits, the submit button is
// busy while the write runs, and the dialog closes only when the submit reports success.
import { useId, useRef, useState, type FormEvent, type KeyboardEvent, type ReactNode } from "react";
import { Button } from "./Button";
import { Dialog } from "./Dialog";

export interface FormDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  title: ReactNode;
  description?: ReactNode;
  wide?: boolean;
  submitLabel?: string;
  cancelLabel?: string;
  /** Disables the submit button (a required field is empty). */
  submitDisabled?: boolean;
  /** Runs the save; resolving false keeps the dialog open with what was typed (saveThen does so
   *  on failure). Anything else closes it. */
  onSubmit: () => Promise<boolean | void> | boolean | void;
  /** Extra footer content at the left (a delete button). */
  footerStart?: ReactNode;
  children?: ReactNode;
}

export function FormDialog({
  open,
  onOpenChange,
  title,
  description,
  wide,
  submitLabel = "Save",
  cancelLabel = "Cancel",
  submitDisabled,
  onSubmit,
  footerStart,
  children,
}: FormDialogProps) {
  const formId = useId();
  const [busy, setBusy] = useState(false);
  // A ref as well as state: two submits in the same tick (double click) must not both run.
  const running = useRef(false);

  const submit = async (e?: FormEvent) => {
    e?.preventDefault();
    if (running.current || submitDisabled) return;
    running.current = true;
    setBusy(true);
    try {
      const ok = await onSubmit();
      if (ok !== false) onOpenChange(false);
    } finally {
      running.current = false;
      setBusy(false);
    }
  };

  // Ctrl+Enter submits from anywhere, including multi-line fields where Enter is a line break.
  const onKeyDown = (e: KeyboardEvent) => {
    if (e.key === "Enter" && (e.ctrlKey || e.metaKey)) {
      e.preventDefault();
      void submit();
    }
  };

  return (
    <Dialog
      open={open}
      onOpenChange={(o) => !busy && onOpenChange(o)}
      title={title}
      description={description}
      wide={wide}
      footer={
        <>
          {footerStart && <div className="mr-auto flex gap-2">{footerStart}</div>}
          <Button variant="ghost" onClick={() => onOpenChange(false)} disabled={busy}>
            {cancelLabel}
          </Button>
          <Button variant="accent" type="submit" form={formId} disabled={busy || submitDisabled} aria-busy={busy}>
            {submitLabel}
          </Button>
        </>
      }
    >
      <form id={formId} onSubmit={submit} onKeyDown={onKeyDown} className="flex flex-col gap-4">
        {children}
      </form>
    </Dialog>
  );
}
