// The one-time warning before the first full-screen reminder is saved.
import { ConfirmDialog } from "@/components/ui/ConfirmDialog";

interface DisruptionConsentProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  onAccept: () => void;
}

export function DisruptionConsent({ open, onOpenChange, onAccept }: DisruptionConsentProps) {
  return (
    <ConfirmDialog
      open={open}
      onOpenChange={onOpenChange}
      tone="accent"
      title="Heads up — this will interrupt you"
      description={
        <>
          Full-screen reminders fill the entire Vantoro window and stay until you tap to dismiss. Vantoro will also try to
          raise itself above other apps when the reminder fires. Use it for bedtime, medication, stand-ups — anything you
          truly cannot miss.
          <span className="mt-2 block text-muted-2">You can turn it off any time in the event's settings.</span>
        </>
      }
      cancelLabel="Go back"
      confirmLabel="Got it, continue"
      onConfirm={() => {
        onAccept();
        return true;
      }}
    />
  );
}
