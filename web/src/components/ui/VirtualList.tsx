// A long list that only renders the rows near the viewport. It scrolls with the page area (the
// nearest scrolling ancestor), so a page keeps one scroll bar; short lists render every row.
import { defaultRangeExtractor, useVirtualizer, type Range, type VirtualItem } from "@tanstack/react-virtual";
import { useCallback, useLayoutEffect, useRef, useState, type ReactElement, type ReactNode } from "react";
import { cn } from "@/lib/cn";
import { tabInShownOrder, useFocusedRow, useRowIndex, useSelectionGuard } from "./VirtualListFocus";
import { KeptRows, type DrawRow } from "./VirtualListRows";
import { RowSlots, recycledRange } from "./VirtualListSlots";

export interface VirtualListProps<T> {
  items: readonly T[];
  /** Stable key of a row (the record id). */
  getKey: (item: T, index: number) => string;
  /**
   * Expected row height in px; rows may differ, they are measured once shown. Or the height of each
   * item, when it can be told from the item alone (rows whose text is clamped to a known height).
   */
  estimateSize: number | ((item: T) => number);
  /**
   * Rows exactly as tall as `estimateSize` says are not measured, so scrolling mounts them cheaper: every row
   * (`true`), or the rows this picks (the others are measured, e.g. a row opened to show more; once
   * measured, a row stays observed while shown, so closing it gives its room back).
   */
  fixedSize?: boolean | ((item: T) => boolean);
  renderItem: (item: T, index: number) => ReactNode;
  /** Lists up to this length render every row (cheap, and find-in-page keeps working). */
  virtualizeAbove?: number;
  overscan?: number;
  className?: string;
  /** Accessible role of the list element, "list" by default ("rowgroup" inside a table). */
  role?: string;
  /**
   * Each shown row gets its own compositor layer. A row coming in then rasters only itself; without
   * it, every row mounted or dropped re-rasters the tiles of the whole list it lands in. Worth it for
   * tall rows full of text (cards); memory grows with the shown rows.
   */
  layeredRows?: boolean;
  /**
   * Rows scrolled out hand their element to the rows scrolled in, so a scrolled frame updates a row in
   * place instead of mounting one and removing another. Only for rows that keep nothing of their own
   * (no state, no drag identity): the element, and any row state in it, passes to another record.
   * Row elements then stand in document order by slot; Tab still goes in shown order, and the row
   * holding the focus stays rendered and keeps its record. A recycled measured row is measured again.
   */
  recycleRows?: boolean;
  /**
   * With `recycleRows`: the key of a row to keep rendered with its own element however far the list
   * scrolls, as the focused row is (the card being dragged, whose element the drag library holds).
   */
  keepKey?: string | null;
}

function scrollParent(el: HTMLElement | null): HTMLElement | null {
  for (let p = el?.parentElement ?? null; p; p = p.parentElement) {
    const { overflowY } = getComputedStyle(p);
    if (overflowY === "auto" || overflowY === "scroll") return p;
  }
  return null;
}

// How many windowed lists hold each scroller's hint, so the last one to go removes it.
const hinted = new WeakMap<HTMLElement, { count: number; before: string }>();

/**
 * Asks the browser to scroll `el` on the compositor while a windowed list lives in it. Without
 * the hint Chromium keeps a scroller with a see-through background in the page's own layer and
 * repaints and re-rasters the whole view every scrolled frame; with it, only the rows coming in
 * are painted. The look does not change.
 */
function scrollOnCompositor(el: HTMLElement): () => void {
  const held = hinted.get(el) ?? { count: 0, before: el.style.willChange };
  if (held.count++ === 0) el.style.willChange = "scroll-position";
  hinted.set(el, held);
  return () => {
    if (--held.count > 0) return;
    el.style.willChange = held.before;
    hinted.delete(el);
  };
}

export function VirtualList<T>({
  items,
  getKey,
  estimateSize,
  fixedSize = false,
  renderItem,
  virtualizeAbove = 80,
  overscan = 8,
  className,
  role = "list",
  layeredRows = false,
  recycleRows = false,
  keepKey = null,
}: VirtualListProps<T>) {
  if (items.length <= virtualizeAbove) {
    return (
      <div role={role} className={className}>
        {items.map((item, i) => (
          <div role={role === "list" ? "listitem" : undefined} key={getKey(item, i)}>
            {renderItem(item, i)}
          </div>
        ))}
      </div>
    );
  }
  return (
    <Windowed
      items={items}
      getKey={getKey}
      estimateSize={estimateSize}
      fixedSize={fixedSize}
      renderItem={renderItem}
      overscan={overscan}
      className={className}
      role={role}
      layeredRows={layeredRows}
      recycleRows={recycleRows}
      keepKey={keepKey}
    />
  );
}

function Windowed<T>({
  items,
  getKey,
  estimateSize,
  fixedSize,
  renderItem,
  overscan,
  className,
  role,
  layeredRows,
  recycleRows,
  keepKey,
}: Required<Omit<VirtualListProps<T>, "virtualizeAbove" | "className">> & { className?: string }) {
  const listRef = useRef<HTMLDivElement>(null);
  const [scroller, setScroller] = useState<HTMLElement | null>(null);
  const [margin, setMargin] = useState(0);

  // Where the list starts inside its scroller, so the window lines up with the page scroll.
  useLayoutEffect(() => {
    const el = listRef.current;
    const parent = scrollParent(el);
    setScroller(parent);
    if (!el || !parent) return;
    const measure = () =>
      setMargin(el.getBoundingClientRect().top - parent.getBoundingClientRect().top + parent.scrollTop);
    measure();
    const ro = new ResizeObserver(measure);
    ro.observe(parent.firstElementChild ?? parent);
    const release = scrollOnCompositor(parent);
    return () => {
      ro.disconnect();
      release();
    };
  }, []);

  // Stable while the list scrolls: a new key function makes the virtualizer rebuild the positions of
  // every item (thousands of keys, and garbage) each time a row comes into view.
  const getItemKey = useCallback((i: number) => getKey(items[i], i), [items, getKey]);
  const focus = useFocusedRow(items, getKey);
  useSelectionGuard(listRef, getItemKey, recycleRows);
  // A recycling list renders as many rows as it ever needed (its pool), so no element is dropped when
  // the viewport happens to cut fewer rows; and the focused and the kept row, wherever they are.
  const pool = useRef(0);
  const keptIndex = useRowIndex(items, getKey, recycleRows ? keepKey : null);
  const pin = focus.index;
  const rangeExtractor = useCallback((range: Range) => {
    pool.current = Math.max(pool.current, defaultRangeExtractor(range).length);
    return recycledRange(range, pool.current, [pin, keptIndex]);
  }, [pin, keptIndex]);
  const virtualizer = useVirtualizer({
    count: items.length,
    getScrollElement: () => scroller,
    estimateSize: typeof estimateSize === "number" ? () => estimateSize : (i) => estimateSize(items[i]),
    getItemKey,
    overscan,
    scrollMargin: margin,
    ...(recycleRows && { rangeExtractor }),
  });
  const shown = virtualizer.getVirtualItems();
  const fixed = (item: T) => (typeof fixedSize === "function" ? fixedSize(item) : fixedSize);
  const [kept] = useState(() => new KeptRows<T>());
  const [slots] = useState(() => new RowSlots());
  if (recycleRows) slots.assign(shown.map((row) => row.key), [focus.key, keepKey]);
  // Plain rows are placed with `top`, not a transform: a transform gives every row its own paint chunk,
  // and layerizing those chunks again each time a row came in was a fifth of the board's paint per
  // frame. Layered rows are a layer each anyway, and keep the transform (`top` cost them paint).
  const rowClass = cn("absolute inset-x-0", layeredRows && "top-0 will-change-transform");
  const drawRow: DrawRow<T> = (key, item, index, y, measured) => (
    <div
      key={key}
      data-index={index}
      ref={measured ? (recycleRows ? (el) => virtualizer.measureElement(el) : virtualizer.measureElement) : undefined}
      role={role === "list" ? "listitem" : undefined}
      // In document order by slot, so the position is told.
      aria-posinset={recycleRows && role === "list" ? index + 1 : undefined}
      aria-setsize={recycleRows && role === "list" ? items.length : undefined}
      className={rowClass}
      style={layeredRows ? { transform: `translateY(${y}px)` } : { top: y }}
    >
      {renderItem(item, index)}
    </div>
  );

  return (
    <div
      ref={listRef}
      role={role}
      aria-rowcount={items.length}
      className={cn("relative", className)}
      style={{ height: virtualizer.getTotalSize() }}
      {...(recycleRows && { onKeyDown: tabInShownOrder, onFocus: focus.onFocus, onBlur: focus.onBlur })}
    >
      {drawRows(kept, recycleRows ? slots.inSlotOrder(shown, (row) => row.key) : shown, (row) => {
        const item = items[row.index];
        const key = recycleRows ? `slot:${slots.slot(row.key)}` : row.key;
        return kept.element(key, item, row.index, row.start - margin, !fixed(item), renderItem, rowClass, drawRow);
      })}
    </div>
  );
}

function drawRows<T>(kept: KeptRows<T>, shown: readonly VirtualItem[], draw: (row: VirtualItem) => ReactElement) {
  kept.begin();
  const out = shown.map(draw);
  kept.end();
  return out;
}
