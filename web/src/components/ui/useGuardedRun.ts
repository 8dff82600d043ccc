// Runs a dialog's action one at a time and closes the dialog unless the action reports failure.
import { useRef, useState } from "react";

export type DialogAction = () => Promise<boolean | void> | boolean | void;

export function useGuardedRun(action: DialogAction, close: () => void): { busy: boolean; run: () => Promise<void> } {
  const [busy, setBusy] = useState(false);
  // A ref as well as state: two runs in the same tick (a double click) must not both start.
  const running = useRef(false);
  const run = async () => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      if ((await action()) !== false) close();
    } finally {
      running.current = false;
      setBusy(false);
    }
  };
  return { busy, run };
}
