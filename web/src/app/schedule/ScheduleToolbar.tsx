// The Schedule header's controls: week or day, previous and next, back to today, event types, new event.
import { ChevronLeft, ChevronRight, Plus, Shapes } from "lucide-react";
import { Button } from "@/components/ui/Button";
import { SegmentedTabs, Tabs } from "@/components/ui/Tabs";
import type { ScheduleView } from "./calendar";

interface ScheduleToolbarProps {
  view: ScheduleView;
  onView: (view: ScheduleView) => void;
  onStep: (dir: 1 | -1) => void;
  onToday: () => void;
  onKinds: () => void;
  onNew: () => void;
}

export function ScheduleToolbar({ view, onView, onStep, onToday, onKinds, onNew }: ScheduleToolbarProps) {
  return (
    <div className="flex items-center gap-2">
      <Tabs value={view} onValueChange={(v) => onView(v as ScheduleView)}>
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
        <Button variant="ghost" size="icon" aria-label={view === "week" ? "Previous week" : "Previous day"} onClick={() => onStep(-1)}>
          <ChevronLeft className="size-4" />
        </Button>
        <Button variant="ghost" size="icon" aria-label={view === "week" ? "Next week" : "Next day"} onClick={() => onStep(1)}>
          <ChevronRight className="size-4" />
        </Button>
      </div>
      <Button variant="outline" size="sm" onClick={onToday}>
        Today
      </Button>
      <Button variant="outline" size="sm" aria-label="Event types" onClick={onKinds}>
        <Shapes className="size-3.5" />
        Types
      </Button>
      <Button variant="accent" size="sm" onClick={onNew}>
        <Plus className="size-3.5" />
        New event
      </Button>
    </div>
  );
}
