// Window-wide events shared by the shell and the pages.

export const NEW_EVENT = "vantoro:new";
export const SAVED_EVENT = "vantoro:saved";
export const TOUR_EVENT = "vantoro:tour";

export interface SavedDetail {
  label: string;
}

/** Tells the status bar that a write the user made has been saved. */
export function announceSaved(label: string): void {
  window.dispatchEvent(new CustomEvent<SavedDetail>(SAVED_EVENT, { detail: { label } }));
}

/** Asks the page on screen to start a new record. */
export function requestNew(): void {
  window.dispatchEvent(new CustomEvent(NEW_EVENT));
}

export function requestTour(): void {
  window.dispatchEvent(new CustomEvent(TOUR_EVENT));
}
