// Which element (slot) of a recycling windowed list shows which row: a row still shown keeps its slot,
// a row coming in takes the slot a row going out left, so React updates that element in place.
import { defaultRangeExtractor, type Range } from "@tanstack/react-virtual";
import type { Key } from "react";

/**
 * The rows a recycling list renders: the virtualizer's range (viewport and overscan), grown to at least
 * `pool` rows (more below it, else above it), so the count of rows stays put while the list scrolls and
 * no element is dropped only to be made again a frame later; plus the `pinned` rows wherever they are
 * (the focused one, the one being dragged; -1 for none), in index order.
 */
export function recycledRange(range: Range, pool: number, pinned: readonly number[]): number[] {
  const rows = defaultRangeExtractor(range);
  const want = Math.min(pool, range.count);
  while (rows.length < want && rows[rows.length - 1] < range.count - 1) rows.push(rows[rows.length - 1] + 1);
  while (rows.length < want && rows[0] > 0) rows.unshift(rows[0] - 1);
  const [first, last] = [rows[0], rows[rows.length - 1]];
  const before = pinned.filter((p) => p >= 0 && p < first);
  const after = pinned.filter((p) => p > last && p < range.count);
  if (before.length === 0 && after.length === 0) return rows;
  const sorted = (xs: number[]) => [...new Set(xs)].sort((a, b) => a - b);
  return [...sorted(before), ...rows, ...sorted(after)];
}

export class RowSlots {
  private slots = new Map<Key, number>();
  private spare = new Map<Key, number>();
  private taken = new Set<number>();
  // The last rows put in slot order, and that order, handed back while neither changes.
  private ordered: { rows: readonly unknown[]; out: unknown[] } | null = null;

  /**
   * Gives each of this render's row keys a slot (read them back with `slot`). Rows shown last time keep
   * theirs; the others take the lowest slots nobody holds, which are the ones rows going out left. The
   * slots of `held` rows (one whose element has the focus, one being dragged) go to no other row, even
   * once such a row is gone: its element must be dropped, not turned into another record under the
   * focus or the pointer.
   */
  assign(keys: readonly Key[], held: readonly (Key | null)[] = []) {
    // Most scrolled frames show the same rows as the last one: nothing to do, nothing allocated.
    if (keys.length === this.slots.size && keys.every((key) => this.slots.has(key))) return;
    this.ordered = null;
    const next = this.spare;
    const taken = this.taken;
    next.clear();
    taken.clear();
    for (const key of keys) {
      const slot = this.slots.get(key);
      if (slot !== undefined) next.set(key, slot), taken.add(slot);
    }
    for (const key of held) {
      const slot = key === null ? undefined : this.slots.get(key);
      if (slot !== undefined) taken.add(slot);
    }
    let free = 0;
    for (const key of keys) {
      if (next.has(key)) continue;
      while (taken.has(free)) free++;
      next.set(key, free);
      taken.add(free);
    }
    this.spare = this.slots;
    this.slots = next;
  }

  /**
   * `rows` in slot order (rows `assign` gave no slot last, in the order given). Drawn so, each
   * element keeps its place among its siblings: a reordered keyed child would be moved in the
   * document, which costs as much as removing it and inserting it anew.
   */
  inSlotOrder<R>(rows: readonly R[], keyOf: (row: R) => Key): R[] {
    if (this.ordered?.rows === rows) return this.ordered.out as R[];
    const rank = (row: R) => this.slots.get(keyOf(row)) ?? Infinity;
    const out = [...rows].sort((a, b) => {
      const ra = rank(a);
      const rb = rank(b);
      return ra === rb ? 0 : ra < rb ? -1 : 1;
    });
    this.ordered = { rows, out };
    return out;
  }

  /** The slot `assign` gave `key`. */
  slot(key: Key): number {
    const slot = this.slots.get(key);
    if (slot === undefined) throw new Error(`row ${String(key)} has no slot`);
    return slot;
  }
}
