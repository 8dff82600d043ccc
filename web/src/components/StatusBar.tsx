// The one-line footer: local database path, the last save, the clock and the version.
import { useEffect, useState } from "react";
import { db } from "@/lib/db";
import { SAVED_EVENT, type SavedDetail } from "@/lib/events";

function clock(now: Date): string {
  return now.toLocaleTimeString(undefined, { hour: "2-digit", minute: "2-digit", second: "2-digit" });
}

export function savedText(label: string, at: Date): string {
  return `Saved ${label} · ${at.toLocaleTimeString()}`.trim();
}

export function StatusBar() {
  const [path, setPath] = useState("…");
  const [version, setVersion] = useState("…");
  const [saved, setSaved] = useState<string | null>(null);
  const [now, setNow] = useState(() => new Date());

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
    const timer = window.setInterval(() => setNow(new Date()), 1000);
    const onSaved = (e: Event) => {
      const detail = (e as CustomEvent<SavedDetail>).detail;
      setSaved(savedText(String(detail?.label ?? ""), new Date()));
    };
    window.addEventListener(SAVED_EVENT, onSaved);
    return () => {
      alive = false;
      window.clearInterval(timer);
      window.removeEventListener(SAVED_EVENT, onSaved);
    };
  }, []);

  return (
    <footer
      data-testid="statusbar"
      className="flex h-7 shrink-0 items-center gap-4 border-t border-border bg-surface px-3 text-[11px] text-muted"
    >
      <div className="flex min-w-0 flex-1 items-center gap-2">
        <span className="animate-pulse-dot size-1.5 shrink-0 rounded-full bg-success shadow-[0_0_6px_var(--success)]" />
        <span className="shrink-0 text-[10px] font-semibold tracking-[0.12em] text-foreground-2 uppercase">Local</span>
        <span data-testid="status-path" className="min-w-0 truncate font-mono text-[10.5px] text-muted" title={path}>
          {path}
        </span>
      </div>
      <div className="flex shrink-0 items-center gap-4 font-mono text-[10.5px]">
        {saved && (
          <span data-testid="status-saved" className="text-success">
            {saved}
          </span>
        )}
        <span data-testid="status-clock" className="tabular-nums">
          {clock(now)}
        </span>
        <span data-testid="status-version">v{version}</span>
      </div>
    </footer>
  );
}
