// Lays out one day column: overlapping timed events side by side in lanes up to a cap, the rest of
// each overlap cluster folded into one "+N more" chip, and all-day events kept off the time grid.
import type { ScheduleEvent } from "@/lib/records";
import { blockGeometry } from "./calendar";

/** Side-by-side lanes of one cluster in week view; past this, the last lane's room holds the "+N more" chip. */
export const LANE_CAP = 3;
/** The day view's single column has room for more lanes. */
export const DAY_VIEW_LANE_CAP = 6;
/** All-day events shown in a day's strip before the rest fold into a chip. */
export const ALL_DAY_CAP = 2;
/** Height of a "+N more" chip on the time grid, in pixels (two short lines). */
export const MORE_CHIP_PX = 28;

type Layoutable = Pick<ScheduleEvent, "start_iso" | "end_iso" | "all_day">;

export interface PlacedBlock<T> {
  event: T;
  top: number;
  height: number;
  lane: number;
  /** Lanes the block's cluster shows. */
  lanes: number;
  /** The cluster overflowed: its lanes share the column minus the chip's strip. */
  beside: boolean;
}

/** Sits in a narrow strip at the right of the column, beside its cluster's lanes. */
export interface MoreChip<T> {
  top: number;
  height: number;
  /** The cluster's events that have no block, by start. */
  hidden: T[];
}

export interface DayLayout<T> {
  blocks: PlacedBlock<T>[];
  more: MoreChip<T>[];
  allDay: { shown: T[]; hidden: T[] };
}

/**
 * Greedy first-fit lanes per overlap cluster (events sorted by top, longer first). A cluster that
 * needs more than `cap` lanes keeps lanes 0..cap-2 and folds every later lane into one chip, at the
 * top of its first hidden event.
 */
export function layoutDay<T extends Layoutable>(events: readonly T[], cap = LANE_CAP, allDayCap = ALL_DAY_CAP): DayLayout<T> {
  const allDay = events.filter((e) => e.all_day === 1);
  const placed = events
    .filter((e) => e.all_day !== 1)
    .map((event) => ({ event, ...blockGeometry(event), lane: 0, lanes: 1 }))
    .filter((p) => Number.isFinite(p.top) && Number.isFinite(p.height))
    .sort((a, b) => a.top - b.top || b.height - a.height);

  const blocks: PlacedBlock<T>[] = [];
  const more: MoreChip<T>[] = [];
  let cluster: typeof placed = [];
  let clusterEnd = -Infinity;
  const laneEnds: number[] = [];

  const close = () => {
    const lanes = laneEnds.length;
    if (lanes <= cap) {
      for (const p of cluster) blocks.push({ ...p, lanes, beside: false });
    } else {
      const hidden = cluster.filter((p) => p.lane >= cap - 1);
      for (const p of cluster) if (p.lane < cap - 1) blocks.push({ ...p, lanes: cap - 1, beside: true });
      const top = hidden[0].top;
      more.push({ top, height: Math.min(MORE_CHIP_PX, clusterEnd - top), hidden: hidden.map((p) => p.event) });
    }
    cluster = [];
    laneEnds.length = 0;
  };

  for (const p of placed) {
    if (p.top >= clusterEnd) {
      close();
      clusterEnd = -Infinity;
    }
    let lane = laneEnds.findIndex((end) => end <= p.top);
    if (lane < 0) lane = laneEnds.push(0) - 1;
    laneEnds[lane] = p.top + p.height;
    p.lane = lane;
    cluster.push(p);
    clusterEnd = Math.max(clusterEnd, p.top + p.height);
  }
  close();

  const fits = allDay.length <= allDayCap;
  return {
    blocks,
    more,
    allDay: { shown: allDay.slice(0, fits ? allDayCap : allDayCap - 1), hidden: fits ? [] : allDay.slice(allDayCap - 1) },
  };
}
