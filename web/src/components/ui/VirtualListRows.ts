// The row elements a windowed list drew last, by key: a row still shown with the same inputs is
// handed back as the very element it was, so React passes it by without comparing props.
import type { Key, ReactElement } from "react";

/** What a row's element is drawn from; the same inputs give the same element. */
interface Kept<T> {
  item: T;
  index: number;
  /** Offset inside the list, px. */
  y: number;
  measured: boolean;
  /** The list's row renderer and row class: a new one redraws every row. */
  render: unknown;
  rowClass: string;
  element: ReactElement;
  seen: number;
}

export type DrawRow<T> = (key: Key, item: T, index: number, y: number, measured: boolean) => ReactElement;

/**
 * One list's kept rows. Each render: `begin()`, then `element(...)` per shown row, then `end()`
 * forgets the rows no longer shown. A kept row allocates nothing (its inputs are passed one by one),
 * so a scrolled frame makes garbage only for the rows coming into view.
 */
export class KeptRows<T> {
  private rows = new Map<Key, Kept<T>>();
  private stamp = 0;

  begin() {
    this.stamp++;
  }

  element(key: Key, item: T, index: number, y: number, measured: boolean, render: unknown, rowClass: string, draw: DrawRow<T>) {
    const old = this.rows.get(key);
    if (
      old &&
      old.item === item &&
      old.index === index &&
      old.y === y &&
      old.measured === measured &&
      old.render === render &&
      old.rowClass === rowClass
    ) {
      old.seen = this.stamp;
      return old.element;
    }
    const element = draw(key, item, index, y, measured);
    this.rows.set(key, { item, index, y, measured, render, rowClass, element, seen: this.stamp });
    return element;
  }

  end() {
    // forEach rather than for-of: the iterator would allocate a [key, row] pair per kept row.
    this.rows.forEach((row, key) => {
      if (row.seen !== this.stamp) this.rows.delete(key);
    });
  }
}
