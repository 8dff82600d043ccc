// Layout density: the root attribute the spacing scale follows, its local mirror, and start-up sync.
import { getSetting, type Density } from "./settings";
import { DENSITY_KEY, writeLocal } from "./storage";

export function currentDensity(): Density {
  return document.documentElement.getAttribute("data-density") === "compact" ? "compact" : "comfortable";
}

/** Switches the layout at once and remembers it for the next start's first paint. */
export function applyDensity(density: Density): void {
  document.documentElement.setAttribute("data-density", density);
  writeLocal(DENSITY_KEY, density);
}

/**
 * The stored setting wins over the local mirror (an imported database may carry another density).
 * A failed read keeps what the first paint used.
 */
export async function syncDensityFromHost(): Promise<void> {
  try {
    const stored = await getSetting("ui_density");
    if (stored !== currentDensity()) applyDensity(stored);
    else writeLocal(DENSITY_KEY, stored);
  } catch {
    // the host is unreachable: keep the mirrored density
  }
}
