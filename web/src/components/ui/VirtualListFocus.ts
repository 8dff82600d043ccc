// Focus and selection in a recycling windowed list: its row elements stand in document order by slot,
// not by row, so Tab is stepped here in the order the rows are shown; the focused row is kept in the
// window, and a selection is dropped once a row it touches passes to another record.
import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type FocusEvent,
  type KeyboardEvent,
  type RefObject,
} from "react";

const ROW = "[data-index]";
const FOCUSABLE = "a[href], button, input, select, textarea, summary, [tabindex]";

function tabbable(el: Element): el is HTMLElement {
  if (!(el instanceof HTMLElement) || el.tabIndex < 0 || (el as HTMLButtonElement).disabled) return false;
  return el.getClientRects().length > 0;
}

/** The tabbable elements of the list's rows, row by row in shown order, each row's in document order. */
function inShownOrder(list: HTMLElement): HTMLElement[] {
  const rows = [...list.children].filter((r) => r.matches(ROW));
  rows.sort((a, b) => Number(a.getAttribute("data-index")) - Number(b.getAttribute("data-index")));
  return rows.flatMap((r) => [...(r.matches(FOCUSABLE) ? [r] : []), ...r.querySelectorAll(FOCUSABLE)].filter(tabbable));
}

/**
 * Tab and Shift+Tab inside the list go to the next or previous tabbable element in shown order. At
 * either end the browser takes the step itself, from the list's first or last tabbable element in
 * document order, so focus leaves the list to whatever stands before or after it.
 */
export function tabInShownOrder(e: KeyboardEvent<HTMLElement>) {
  if (e.key !== "Tab" || e.altKey || e.ctrlKey || e.metaKey || e.defaultPrevented) return;
  const list = e.currentTarget;
  const order = inShownOrder(list);
  const at = order.indexOf(document.activeElement as HTMLElement);
  if (at < 0) return;
  const next = order[at + (e.shiftKey ? -1 : 1)];
  if (next) {
    e.preventDefault();
    next.focus();
    return;
  }
  const inDocument = [...list.querySelectorAll(FOCUSABLE)].filter(tabbable);
  (e.shiftKey ? inDocument[0] : inDocument.at(-1))?.focus({ preventScroll: true });
}

/**
 * The row holding the focus: its `key` and where it is now in `items` (`index`, -1 when none), to be
 * kept rendered however far the list scrolls (scrolled out, it would be dropped and the focus lost,
 * or recycled into another record under the focus). Hand `onFocus`/`onBlur` to the list element.
 */
export function useFocusedRow<T>(items: readonly T[], getKey: (item: T, index: number) => string) {
  const [focused, setFocused] = useState<{ key: string; index: number } | null>(null);
  const current = useRef(focused);
  current.current = focused;

  const onFocus = useCallback(
    (e: FocusEvent<HTMLElement>) => {
      const row = (e.target as Element).closest(ROW);
      if (!row || row.parentElement !== e.currentTarget) return;
      const index = Number(row.getAttribute("data-index"));
      const key = getKey(items[index], index);
      if (current.current?.key !== key) setFocused({ key, index });
    },
    [items, getKey],
  );
  const onBlur = useCallback((e: FocusEvent<HTMLElement>) => {
    if (!e.currentTarget.contains(e.relatedTarget as Node | null)) setFocused(null);
  }, []);

  const key = focused?.key ?? null;
  const index = useRowIndex(items, getKey, key, focused?.index ?? 0);
  return { key, index, onFocus, onBlur };
}

/**
 * Where the row of `key` is in `items` (-1 for none, or once it is gone), looked up again only when the
 * list or the key changes; `near` is where it was last seen, checked first.
 */
export function useRowIndex<T>(items: readonly T[], getKey: (item: T, index: number) => string, key: string | null, near = 0) {
  return useMemo(() => {
    if (key === null) return -1;
    if (near < items.length && getKey(items[near], near) === key) return near;
    return items.findIndex((x, i) => getKey(x, i) === key);
    // getKey is left out on purpose: pages pass a new arrow each render, and a row's key never changes.
  }, [items, key, near]);
}

/**
 * Text selected in a recycling list's rows would stay on their elements when they pass to other
 * records, so a copy would take another record's text. The rows the selection touches are noted as
 * it changes; once one of them shows another row, the selection is dropped, as it is when a row
 * scrolled out is removed. Call after every render of the list (a layout effect, before paint).
 */
export function useSelectionGuard(list: RefObject<HTMLElement | null>, keyAt: (index: number) => string, enabled: boolean) {
  const touched = useRef(new Map<Element, string>());
  const keyOf = useRef(keyAt);
  keyOf.current = keyAt;

  useEffect(() => {
    if (!enabled) return;
    const note = () => {
      touched.current.clear();
      const sel = document.getSelection();
      const el = list.current;
      if (!sel || sel.isCollapsed || !el || !sel.containsNode(el, true)) return;
      for (const row of el.children) {
        if (row.matches(ROW) && sel.containsNode(row, true)) touched.current.set(row, keyOf.current(Number(row.getAttribute("data-index"))));
      }
    };
    document.addEventListener("selectionchange", note);
    return () => document.removeEventListener("selectionchange", note);
  }, [enabled, list]);

  useLayoutEffect(() => {
    if (touched.current.size === 0) return;
    for (const [row, key] of touched.current) {
      if (row.isConnected && keyOf.current(Number(row.getAttribute("data-index"))) !== key) {
        touched.current.clear();
        document.getSelection()?.removeAllRanges();
        return;
      }
    }
  });
}
