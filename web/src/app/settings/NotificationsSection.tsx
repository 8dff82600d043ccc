// Notifications and Focus & quiet: the notification preferences, each change saved at once.
import { BellRing, Moon, RotateCcw } from "lucide-react";
import { useEffect, useState } from "react";
import { toast } from "sonner";
import { Badge } from "@/components/ui/Badge";
import { Button } from "@/components/ui/Button";
import { Input } from "@/components/ui/Field";
import { Switch } from "@/components/ui/Switch";
import { desktop } from "@/lib/desktop";
import { failureText } from "@/lib/errors";
import { saveThen } from "@/lib/hostData";
import { resetNotifPrefs, saveNotifPrefs, type NotifPrefs } from "@/lib/reminders/notifPrefs";
import type { SectionProps } from "./load";
import { snoozeMinutesFrom } from "./logic";
import { Panel, Row } from "./Section";

const KINDS = [
  { kind: "bedtime", label: "Bedtime", hint: "Wind-down reminders" },
  { kind: "deep-work", label: "Deep work", hint: "Focus block starts" },
  { kind: "meeting", label: "Meetings", hint: "Calls and syncs" },
  { kind: "reminder", label: "Reminders", hint: "Generic reminders" },
  { kind: "event", label: "Events", hint: "Other scheduled items" },
] as const;

const DELIVERY = [
  { field: "osEnabled", label: "System notifications", hint: "Banner in the OS notification center — quiet, non-disruptive." },
  { field: "fullscreenEnabled", label: "Full-screen takeover", hint: "Covers the entire Vantoro window. Use sparingly." },
  { field: "soundEnabled", label: "Sound", hint: "Play a gentle chime when a reminder fires." },
] as const;

/** Saves the whole record with one change; the stored record is reloaded afterwards. */
function usePrefs({ data, reload }: SectionProps) {
  const [prefs, setPrefs] = useState<NotifPrefs>(data.notif);
  // Every reload brings the stored record back (after a reset, or a write that failed).
  useEffect(() => setPrefs(data.notif), [data.notif]);
  const save = async (next: NotifPrefs) => {
    setPrefs(next);
    const ok = await saveThen(() => saveNotifPrefs(next), { label: "notification preferences", reload });
    if (!ok) setPrefs(prefs);
    return ok;
  };
  return { prefs, save };
}

export function NotificationsSection(props: SectionProps) {
  const { prefs, save } = usePrefs(props);
  const [granted, setGranted] = useState(props.data.notificationsGranted);
  const [snooze, setSnooze] = useState(String(props.data.notif.snoozeMinutes));
  useEffect(() => setSnooze(String(props.data.notif.snoozeMinutes)), [props.data.notif]);

  const request = async () => {
    if (granted) return;
    try {
      // Granted since the page opened (say, in the system's settings): marked without asking again.
      if ((await desktop.notificationPermission()) === "granted") {
        setGranted(true);
        return;
      }
      const answer = await desktop.notificationRequest();
      setGranted(answer === "granted");
      if (answer === "granted") toast.success("Notifications enabled");
    } catch {
      toast.error("Permission denied");
    }
  };

  const sendTest = () =>
    desktop.notify("Vantoro test", "Notifications are working.").catch((e) => toast.error(failureText(e)));

  const commitSnooze = async () => {
    const minutes = snoozeMinutesFrom(snooze);
    setSnooze(String(minutes));
    if (minutes !== prefs.snoozeMinutes) await save({ ...prefs, snoozeMinutes: minutes });
  };

  return (
    <>
      <Panel
        title="Permissions"
        description="Vantoro talks to the OS for notifications when you grant access."
        badge={
          <Badge tone={granted ? "success" : "muted"}>
            <BellRing className="size-3" /> {granted ? "Allowed" : "Not allowed"}
          </Badge>
        }
      >
        <div className="flex gap-2">
          <Button variant="secondary" disabled={granted} onClick={() => void request()}>
            {granted ? "Granted" : "Request permission"}
          </Button>
          {granted && (
            <Button variant="outline" onClick={() => void sendTest()}>
              Send test
            </Button>
          )}
        </div>
      </Panel>

      <Panel title="Delivery" description="Pick what Vantoro does when a scheduled event fires.">
        {DELIVERY.map((d) => (
          <Row key={d.field} label={d.label} hint={d.hint} htmlFor={`notif-${d.field}`}>
            <Switch id={`notif-${d.field}`} checked={prefs[d.field]} onCheckedChange={(on) => void save({ ...prefs, [d.field]: on })} />
          </Row>
        ))}
        <div className="mt-4 rounded-lg border border-warning/25 bg-warning/8 px-3 py-2.5 text-xs text-foreground-2">
          <span className="font-medium text-foreground">Full-screen events are disruptive by design.</span>{" "}
          They pull Vantoro above other apps and stay until dismissed. Reserve for bedtime, deep-work starts, and
          shutdowns.
        </div>
      </Panel>

      <Panel title="Per-event type" description="Silence a whole category without touching each event.">
        {KINDS.map((k) => (
          <Row key={k.kind} label={k.label} hint={k.hint} htmlFor={`kind-${k.kind}`}>
            <Switch
              id={`kind-${k.kind}`}
              checked={prefs.kinds[k.kind] !== false}
              onCheckedChange={(on) => void save({ ...prefs, kinds: { ...prefs.kinds, [k.kind]: on } })}
            />
          </Row>
        ))}
      </Panel>

      <Panel title="Snooze" description="When you tap snooze on a reminder, push it out by…">
        <form
          noValidate
          className="flex items-center gap-2"
          onSubmit={(e) => {
            e.preventDefault();
            void commitSnooze();
          }}
        >
          <Input
            type="number"
            inputMode="numeric"
            aria-label="Snooze minutes"
            value={snooze}
            onChange={(e) => setSnooze(e.target.value)}
            onBlur={() => void commitSnooze()}
            className="w-24 tabular-nums"
          />
          <span className="text-sm text-muted">minutes</span>
        </form>
      </Panel>
    </>
  );
}

export function FocusSection(props: SectionProps) {
  const { prefs, save } = usePrefs(props);
  const on = prefs.quietHoursEnabled;
  return (
    <>
      <Panel
        title="Quiet hours"
        description="Suppress reminders inside a recurring window. System notifications and full-screen takeovers both respect this."
        badge={
          <Badge tone={on ? "accent" : "muted"}>
            <Moon className="size-3" /> {on ? "On" : "Off"}
          </Badge>
        }
      >
        <Row label="Enable quiet hours" hint="Nothing fires between the times you pick." htmlFor="quiet-enabled">
          <Switch id="quiet-enabled" checked={on} onCheckedChange={(v) => void save({ ...prefs, quietHoursEnabled: v })} />
        </Row>
        <div className="mt-4 grid max-w-sm grid-cols-2 gap-4">
          {(
            [
              ["quietFrom", "Start"],
              ["quietTo", "End"],
            ] as const
          ).map(([field, label]) => (
            <label key={field} className="block">
              <span className="mb-1.5 block text-xs font-medium text-foreground-2">{label}</span>
              <Input
                type="time"
                aria-label={label}
                value={prefs[field]}
                disabled={!on}
                // An incomplete entry reads as ""; only whole times are stored.
                onChange={(e) => e.target.value && void save({ ...prefs, [field]: e.target.value })}
              />
            </label>
          ))}
        </div>
        <p className="mt-3 text-xs text-muted">Crossing midnight is fine. 23:00 to 07:00 silences everything overnight.</p>
      </Panel>

      <Panel title="Reset to defaults" description="Restore Vantoro's out-of-the-box notification behavior.">
        <Button
          variant="outline"
          onClick={() =>
            void saveThen(resetNotifPrefs, {
              label: "notification preferences",
              success: "Notification preferences reset",
              reload: props.reload,
            })
          }
        >
          <RotateCcw /> Reset
        </Button>
      </Panel>
    </>
  );
}
