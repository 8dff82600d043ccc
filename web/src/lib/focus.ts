// Focus helpers shared by the overlays.

/** Drops focus out of a closing overlay at once, so shortcuts work while it animates away. */
export function releaseFocus(selector: string) {
  const active = document.activeElement;
  if (active instanceof HTMLElement && active.closest(selector)) active.blur();
}
