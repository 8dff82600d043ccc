// The Schedule page: the week or day grid, the upcoming list, the event drawer and the types dialog.
import { useCallback, useEffect, useMemo, useState } from "react";
import { toast } from "sonner";
import { ConfirmDialog } from "@/components/ui/ConfirmDialog";
import { PageHeader } from "@/components/ui/PageHeader";
import { db } from "@/lib/db";
import { failureText } from "@/lib/errors";
import { useHostData, saveThen } from "@/lib/hostData";
import { useNewRecord } from "@/lib/hooks";
import type { ScheduleEvent } from "@/lib/records";
import { getSetting, setSetting } from "@/lib/settings";
import {
  addDays,
  daysFrom,
  rangeSubtitle,
  shownCount,
  startOfDay,
  upcoming,
  visibleWindow,
  weekStart,
  type ScheduleView,
} from "./calendar";
import { EventDrawer } from "./EventDrawer";
import { currentHour, draftOf, newDraft, payloadOf, type EventDraft } from "./eventForm";
import { DisruptionConsent } from "./DisruptionConsent";
import { BUILTIN_KINDS, readCustomKinds, storedCustomKinds, type EventKind } from "./kinds";
import { KindsDialog } from "./KindsDialog";
import { ScheduleGrid } from "./ScheduleGrid";
import { ScheduleToolbar } from "./ScheduleToolbar";
import { UpcomingList } from "./UpcomingList";

const SAVED_LABEL = "schedule";

async function loadKinds(): Promise<EventKind[]> {
  return [...BUILTIN_KINDS, ...readCustomKinds(await getSetting("schedule_custom_kinds"))];
}

export default function SchedulePage() {
  const [view, setView] = useState<ScheduleView>("week");
  const [week, setWeek] = useState(() => weekStart(new Date()));
  const [day, setDay] = useState(() => startOfDay(new Date()));
  const [draft, setDraft] = useState<EventDraft | null>(null);
  const [busy, setBusy] = useState(false);
  const [consentOpen, setConsentOpen] = useState(false);
  const [deleteOpen, setDeleteOpen] = useState(false);
  const [kindsOpen, setKindsOpen] = useState(false);

  const range = visibleWindow(view, week, day);
  const events = useHostData(() => db.scheduleList(range), [range.fromIso, range.toIso]);
  const kinds = useHostData(loadKinds);
  const kindList = kinds.data ?? BUILTIN_KINDS;
  const loadError = events.error ?? kinds.error;
  useEffect(() => {
    if (loadError) toast.error(loadError);
  }, [loadError]);
  const shown = events.data ?? [];

  const days = useMemo(() => (view === "week" ? daysFrom(week, 7) : [day]), [view, week, day]);

  const openNew = useCallback((start: Date) => setDraft(newDraft(start)), []);
  const openEvent = useCallback((ev: ScheduleEvent) => setDraft(draftOf(ev)), []);
  useNewRecord(() => openNew(currentHour(new Date())));

  const step = (dir: 1 | -1) => {
    if (view === "week") setWeek((w) => addDays(w, 7 * dir));
    else setDay((d) => addDays(d, dir));
  };
  const goToday = () => {
    const now = new Date();
    setWeek(weekStart(now));
    setDay(startOfDay(now));
  };

  const save = async (acknowledged = false) => {
    if (!draft) return;
    const checked = payloadOf(draft);
    if ("error" in checked) {
      toast.error(checked.error);
      return;
    }
    if (checked.payload.full_screen === 1 && !acknowledged) {
      let ack = false;
      try {
        ack = await getSetting("schedule_disruption_ack");
      } catch {
        // Unknown: ask, as if never accepted.
      }
      if (!ack) {
        setConsentOpen(true);
        return;
      }
    }
    setBusy(true);
    const ok = await saveThen(() => db.scheduleUpsert(checked.payload), {
      label: SAVED_LABEL,
      success: checked.payload.id ? "Event saved" : "Event created",
      reload: events.reload,
    });
    setBusy(false);
    if (ok) {
      setConsentOpen(false);
      setDraft(null);
    }
  };

  const accept = () => {
    // Written without waiting: a failed write only means the question comes again.
    void setSetting("schedule_disruption_ack", true).catch(() => undefined);
    setConsentOpen(false);
    void save(true);
  };

  const remove = async () => {
    if (!draft?.id) return true;
    const id = draft.id;
    const ok = await saveThen(() => db.scheduleDelete(id), { label: SAVED_LABEL, success: "Event deleted", reload: events.reload });
    if (ok) setDraft(null);
    return ok;
  };

  const saveCustomKinds = async (custom: EventKind[]) => {
    try {
      await setSetting("schedule_custom_kinds", storedCustomKinds(custom));
    } catch (e) {
      toast.error(failureText(e));
      return false;
    }
    await kinds.reload();
    return true;
  };

  const now = new Date();
  const next = upcoming(shown, now);

  return (
    <div className="mx-auto flex h-full w-full max-w-[1600px] flex-col px-8 py-7">
      <PageHeader
        title="Schedule"
        subtitle={rangeSubtitle(view, week, day)}
        actions={
          <ScheduleToolbar
            view={view}
            onView={setView}
            onStep={step}
            onToday={goToday}
            onKinds={() => setKindsOpen(true)}
            onNew={() => openNew(currentHour(new Date()))}
          />
        }
      />
      <div className="mb-3 flex items-center justify-between gap-4 text-xs text-muted">
        <span className="truncate">
          Click any empty time slot to create · click an event to edit · full-screen reminders take over the app window.
        </span>
        <span data-testid="shown-count" className="shrink-0 tabular-nums">
          {events.data ? shownCount(shown.length) : "\u00a0"}
        </span>
      </div>
      <div className="flex min-h-[420px] flex-1 gap-4">
        <ScheduleGrid days={days} events={shown} kinds={kindList} onCreate={openNew} onOpen={openEvent} />
        <UpcomingList events={next} kinds={kindList} onOpen={openEvent} />
      </div>

      <EventDrawer
        draft={draft}
        kinds={kindList}
        busy={busy}
        onChange={setDraft}
        onClose={() => setDraft(null)}
        onSave={() => void save()}
        onDelete={() => setDeleteOpen(true)}
      />
      <DisruptionConsent open={consentOpen} onOpenChange={setConsentOpen} onAccept={accept} />
      <ConfirmDialog
        open={deleteOpen}
        onOpenChange={setDeleteOpen}
        title="Delete this event?"
        description="It is removed from the schedule and its reminders stop. This cannot be undone."
        onConfirm={remove}
      />
      <KindsDialog open={kindsOpen} onOpenChange={setKindsOpen} kinds={kindList} onSaveCustom={saveCustomKinds} />
    </div>
  );
}
