// The start-up gate seam: decides between boot screen, first-run steps and the shell.
// For now every check passes and the shell is shown at once.
import type { ReactNode } from "react";

export function StartupGate({ children }: { children: ReactNode }) {
  return <>{children}</>;
}
