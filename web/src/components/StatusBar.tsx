// The one-line footer: local database path, the last save, the clock and the version.
import { useEffect, useState } from "react";
import { db } from "@/lib/db";
import { SAVED_EVENT, type SavedDetail } from "@/lib/events";
import { formatDateTime, localeTime } from "@/lib/intl";

const CLOCK: Intl.DateTimeFormatOptions = { hour: "2-digit", minute: "2-digit", second: "2-digit" };

function clock(now: Date): string {
  return formatDateTime(now, CLOCK);
}

// The clock is its own component so the per-second tick re-renders and repaints only this small,
// contained box; it ticks on the second boundary and sleeps while the window is hidden.
function StatusClock() {
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    let timer = 0;
    const schedule = () => {
      window.clearTimeout(timer);
      if (document.hidden) return;
      timer = window.setTimeout(() => {
        setNow(new Date());
        schedule();
      }, 1000 - (Date.now() % 1000) + 5);
    };
    const onVisibility = () => {
      if (!document.hidden) setNow(new Date());
      schedule();
    };
    schedule();
    document.addEventListener("visibilitychange", onVisibility);
    return () => {
      window.clearTimeout(timer);
      document.removeEventListener("visibilitychange", onVisibility);
    };
  }, []);
  return (
    <span data-testid="status-clock" className="status-clock tabular-nums">
      {clock(now)}
    </span>
  );
}

export function savedText(label: string, at: Date): string {
  return `Saved ${label} · ${localeTime(at)}`.trim();
}

export function StatusBar() {
  const [path, setPath] = useState("…");
  const [version, setVersion] = useState("…");
  const [saved, setSaved] = useState<string | null>(null);
  const [saves, setSaves] = useState(0);

  useEffect(() => {
    let alive = true;
    db.dbPath().then(
      (p) => alive && setPath(p),
      () => alive && setPath("(db unreachable)"),
    );
    db.appVersion().then(
      (v) => alive && setVersion(v),
      () => alive && setVersion("?"),
    );
    const onSaved = (e: Event) => {
      const detail = (e as CustomEvent<SavedDetail>).detail;
      setSaved(savedText(String(detail?.label ?? ""), new Date()));
      setSaves((n) => n + 1);
    };
    window.addEventListener(SAVED_EVENT, onSaved);
    return () => {
      alive = false;
      window.removeEventListener(SAVED_EVENT, onSaved);
    };
  }, []);

  return (
    <footer
      data-testid="statusbar"
      className="flex h-7 shrink-0 items-center gap-4 border-t border-border bg-surface px-3 text-2xs text-muted"
    >
      <div className="flex min-w-0 flex-1 items-center gap-2">
        {/* Static between saves; a save restarts a short pulse that ends on its own. */}
        <span
          key={saves}
          data-testid="status-dot"
          className={`${saves ? "animate-pulse-dot " : ""}size-1.5 shrink-0 rounded-full bg-success shadow-glow-success`}
        />
        <span className="shrink-0 text-3xs font-semibold tracking-caps text-foreground-2 uppercase">Local</span>
        <span data-testid="status-path" className="min-w-0 truncate font-mono text-2xs text-muted" title={path}>
          {path}
        </span>
      </div>
      <div className="flex shrink-0 items-center gap-4 font-mono text-2xs">
        {saved && (
          <span data-testid="status-saved" className="text-success">
            {saved}
          </span>
        )}
        <StatusClock />
        <span data-testid="status-version">v{version}</span>
      </div>
    </footer>
  );
}
