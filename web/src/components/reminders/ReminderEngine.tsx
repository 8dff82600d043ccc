// The reminder engine on every page of the shell: one tick now and every 30 seconds, and the
// full-screen takeover of a due event.
import { useCallback, useEffect, useRef, useState } from "react";
import { toast } from "sonner";
import { failureText } from "@/lib/errors";
import type { ScheduleEvent } from "@/lib/records";
import { TICK_MS, runTick, snooze, snoozeMinutes, type EngineMemory } from "@/lib/reminders/engine";
import type { NotifPrefs } from "@/lib/reminders/notifPrefs";
import { engineHost, enterTakeoverWindow, establishPermission, leaveTakeoverWindow } from "./host";
import { Takeover } from "./Takeover";

interface Shown {
  event: ScheduleEvent;
  openedAt: number;
  snoozeMinutes: number;
}

export function ReminderEngine() {
  // Null until the permission is known: no tick fires before that.
  const [permission, setPermission] = useState<boolean | null>(null);
  const [shown, setShown] = useState<Shown | null>(null);
  const memory = useRef<EngineMemory>({ fired: new Set() });

  useEffect(() => {
    let live = true;
    void establishPermission().then((p) => live && setPermission(p));
    return () => {
      live = false;
    };
  }, []);

  const takeOver = useCallback((event: ScheduleEvent, _firedAt: Date, prefs: NotifPrefs) => {
    void enterTakeoverWindow().then(() => setShown({ event, openedAt: Date.now(), snoozeMinutes: snoozeMinutes(prefs) }));
  }, []);

  useEffect(() => {
    if (permission === null) return;
    const tick = () => void runTick(engineHost, memory.current, permission, new Date(), takeOver);
    tick();
    const id = window.setInterval(tick, TICK_MS);
    return () => window.clearInterval(id);
  }, [permission, takeOver]);

  const dismiss = useCallback(() => {
    setShown(null);
    void leaveTakeoverWindow();
  }, []);

  const snoozeShown = useCallback(async () => {
    if (!shown) return;
    try {
      await snooze(engineHost, memory.current, shown.event, new Date(), shown.snoozeMinutes);
    } catch (e) {
      toast.error(failureText(e));
      return;
    }
    dismiss();
  }, [shown, dismiss]);

  return shown ? (
    <Takeover
      key={`${shown.event.id}:${shown.openedAt}`}
      event={shown.event}
      openedAt={shown.openedAt}
      snoozeMinutes={shown.snoozeMinutes}
      onDismiss={dismiss}
      onSnooze={snoozeShown}
    />
  ) : null;
}
