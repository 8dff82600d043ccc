// The Schedule page: the week or day grid, the upcoming list, the event drawer and the types dialog.
import { CalendarDays, ChevronLeft, ChevronRight, Plus, Repeat, Shapes } from "lucide-react";
import { useCallback, useEffect, useMemo, useState } from "react";
import { toast } from "sonner";
import { Badge } from "@/components/ui/Badge";
import { Button } from "@/components/ui/Button";
import { ConfirmDialog } from "@/components/ui/ConfirmDialog";
import { PageHeader } from "@/components/ui/PageHeader";
import { SegmentedTabs, Tabs } from "@/components/ui/Tabs";
import { db } from "@/lib/db";
import { failureText } from "@/lib/errors";
import { useHostData, saveThen } from "@/lib/hostData";
import { useNewRecord } from "@/lib/hooks";
import type { ScheduleEvent } from "@/lib/records";
import { getSetting, setSetting } from "@/lib/settings";
import {
  addDays,
  clockTime,
  daysFrom,
  rangeSubtitle,
  shortWeekday,
  shownCount,
  startOfDay,
  upcoming,
  visibleWindow,
  weekStart,
  type ScheduleView,
} from "./calendar";
import { EventDrawer } from "./EventDrawer";
import { currentHour, draftOf, newDraft, payloadOf, type EventDraft } from "./eventForm";
import { KindIcon } from "./KindIcon";
import { BUILTIN_KINDS, kindOf, readCustomKinds, storedCustomKinds, type EventKind } from "./kinds";
import { KindsDialog } from "./KindsDialog";
import { ScheduleGrid } from "./ScheduleGrid";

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
          <div className="flex items-center gap-2">
            <Tabs value={view} onValueChange={(v) => setView(v as ScheduleView)}>
              <SegmentedTabs
                value={view}
                layoutId="schedule-view"
                className="w-32"
                items={[
                  { value: "week", label: "Week" },
                  { value: "day", label: "Day" },
                ]}
              />
            </Tabs>
            <div className="flex items-center">
              <Button variant="ghost" size="icon" aria-label={view === "week" ? "Previous week" : "Previous day"} onClick={() => step(-1)}>
                <ChevronLeft className="size-4" />
              </Button>
              <Button variant="ghost" size="icon" aria-label={view === "week" ? "Next week" : "Next day"} onClick={() => step(1)}>
                <ChevronRight className="size-4" />
              </Button>
            </div>
            <Button variant="outline" size="sm" onClick={goToday}>
              Today
            </Button>
            <Button variant="outline" size="sm" aria-label="Event types" onClick={() => setKindsOpen(true)}>
              <Shapes className="size-3.5" />
              Types
            </Button>
            <Button variant="accent" size="sm" onClick={() => openNew(currentHour(new Date()))}>
              <Plus className="size-3.5" />
              New event
            </Button>
          </div>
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
        <aside data-testid="upcoming" className="hidden w-64 shrink-0 flex-col gap-2 overflow-y-auto lg:flex">
          <h2 className="flex items-center gap-2 text-xs font-semibold tracking-wide text-muted uppercase">
            Upcoming <Badge tone="muted">{next.length}</Badge>
          </h2>
          {next.length === 0 ? (
            <p className="rounded-xl border border-dashed border-border p-4 text-sm text-muted">
              <CalendarDays className="mb-2 size-4" />
              Click an hour slot in the grid to create an event.
            </p>
          ) : (
            next.map((ev) => <UpcomingCard key={ev.id} event={ev} kind={kindOf(kindList, ev.kind)} onOpen={openEvent} />)
          )}
        </aside>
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
      <ConfirmDialog
        open={consentOpen}
        onOpenChange={setConsentOpen}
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
          accept();
          return true;
        }}
      />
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

function UpcomingCard({ event, kind, onOpen }: { event: ScheduleEvent; kind: EventKind; onOpen: (ev: ScheduleEvent) => void }) {
  const start = new Date(event.start_iso);
  const end = event.end_iso ? new Date(event.end_iso) : null;
  return (
    <button
      type="button"
      data-testid="upcoming-card"
      onClick={() => onOpen(event)}
      className="rounded-xl border border-border bg-surface p-3 text-left transition-colors hover:bg-surface-2"
    >
      <div className="mb-1 flex items-center gap-1.5 text-2xs text-muted">
        <span style={{ color: event.color ?? kind.color }}>
          <KindIcon iconKey={kind.iconKey} className="size-3.5" />
        </span>
        {kind.label}
        {event.recurrence !== "none" && <Repeat className="size-3" aria-label="Repeats" />}
        {event.full_screen === 1 && (
          <Badge tone="warning" className="ml-auto">
            Full-screen
          </Badge>
        )}
      </div>
      <div className="truncate text-sm font-medium text-foreground">{event.title || "Untitled"}</div>
      <div className="font-mono text-2xs text-muted">
        {shortWeekday(start)} {start.getDate()} · {clockTime(start)}
        {end && !Number.isNaN(end.getTime()) ? ` – ${clockTime(end)}` : ""}
      </div>
    </button>
  );
}

