// A dialog holding a form: Enter (Ctrl+Enter in a multi-line field) submits, the submit button is
// busy while the write runs, and the dialog closes only when the submit reports success.
import { useId, type FormEvent, type KeyboardEvent, type ReactNode } from "react";
import { Button } from "./Button";
import { Dialog } from "./Dialog";
import { useGuardedRun, type DialogAction } from "./useGuardedRun";

export interface FormDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  title: ReactNode;
  caption?: ReactNode;
  description?: ReactNode;
  wide?: boolean;
  submitLabel?: string;
  cancelLabel?: string;
  /** Disables the submit button (a required field is empty). */
  submitDisabled?: boolean;
  /** Runs the save; resolving false keeps the dialog open with what was typed (saveThen does so
   *  on failure). Anything else closes it. */
  onSubmit: DialogAction;
  /** Extra footer content at the left (a delete button). */
  footerStart?: ReactNode;
  children?: ReactNode;
}

export function FormDialog({
  open,
  onOpenChange,
  title,
  caption,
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
  const { busy, run } = useGuardedRun(onSubmit, () => onOpenChange(false));

  const submit = (e?: FormEvent) => {
    e?.preventDefault();
    if (!submitDisabled) void run();
  };

  // Ctrl+Enter submits from anywhere, including multi-line fields where Enter is a line break. It
  // goes through the form like the submit button, so a field the browser cannot read (a half-typed
  // date, text in a number field) stops it there instead of being saved as empty.
  const onKeyDown = (e: KeyboardEvent<HTMLFormElement>) => {
    if (e.key === "Enter" && (e.ctrlKey || e.metaKey)) {
      e.preventDefault();
      e.currentTarget.requestSubmit();
    }
  };

  return (
    <Dialog
      open={open}
      onOpenChange={(o) => !busy && onOpenChange(o)}
      title={title}
      caption={caption}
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
