// The update notice: a background check now and every six hours, and a card at the bottom right
// when a newer build is out that the user has not dismissed.
import { ArrowUpCircle, X } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { Button } from "@/components/ui/Button";
import { db, type UpdateInfo } from "@/lib/db";
import { desktop } from "@/lib/desktop";
import { getSetting, setSetting } from "@/lib/settings";
import { UPDATE_CHECK_MS, backgroundCheck, type UpdateHost } from "@/lib/updates";
import { notificationsGranted } from "../reminders/host";

const host: UpdateHost = {
  defaultManifestUrl: async () => (await db.updateSources()).release_manifest_url,
  readSetting: (key) => getSetting(key),
  writeSetting: (key, value) => setSetting(key, value),
  check: (url) => db.updateCheck(url),
  notificationsGranted,
  notify: (title, body) => desktop.notify(title, body),
};

const OPENING_MS = 1200;

export function UpdateNotice() {
  const [info, setInfo] = useState<UpdateInfo | null>(null);
  const [notesOpen, setNotesOpen] = useState(false);
  const [opening, setOpening] = useState(false);
  const openingTimer = useRef<number>(undefined);

  useEffect(() => {
    let live = true;
    const run = () => void backgroundCheck(host).then((found) => live && found && setInfo(found));
    run();
    const id = window.setInterval(run, UPDATE_CHECK_MS);
    return () => {
      live = false;
      window.clearInterval(id);
      window.clearTimeout(openingTimer.current);
    };
  }, []);

  if (!info) return null;

  const dismiss = () => {
    void setSetting("update_dismissed_version", info.latest).catch(() => undefined);
    setInfo(null);
  };

  const reinstall = (url: string) => {
    setOpening(true);
    window.clearTimeout(openingTimer.current);
    openingTimer.current = window.setTimeout(() => setOpening(false), OPENING_MS);
    desktop.openUrl(url).catch(() => window.open(url, "_blank", "noopener"));
  };

  return (
    <section
      role="status"
      aria-label="New build available"
      data-testid="update-notice"
      className="fixed right-4 bottom-12 layer-raised w-[340px] rounded-2xl border border-border-strong bg-surface p-4 text-foreground shadow-pop animate-[vantoro-pop_180ms_cubic-bezier(0.16,1,0.3,1)]"
    >
      <div className="flex items-start gap-3">
        <span className="grid size-8 shrink-0 place-items-center rounded-lg bg-accent-soft text-accent">
          <ArrowUpCircle className="size-4" />
        </span>
        <div className="min-w-0 flex-1">
          <h2 className="text-sm font-semibold">New build available</h2>
          <p className="font-mono text-2xs whitespace-pre text-muted">{`v${info.current}  →  v${info.latest}`}</p>
        </div>
        <button
          type="button"
          aria-label="Dismiss"
          onClick={dismiss}
          className="-mt-1 -mr-1 grid size-7 place-items-center rounded-md text-muted hover:bg-surface-2 hover:text-foreground"
        >
          <X className="size-4" />
        </button>
      </div>
      <p className="mt-3 text-xs text-foreground-2">Reinstall to pick up the newest build. Your data stays put.</p>
      {info.notes && (
        <>
          <button type="button" className="mt-2 text-xs font-medium text-accent hover:underline" onClick={() => setNotesOpen((o) => !o)}>
            {notesOpen ? "Hide" : "What's new"}
          </button>
          {notesOpen && (
            <p data-testid="update-notes" className="mt-2 max-h-40 overflow-y-auto rounded-lg bg-surface-2 p-2.5 text-xs whitespace-pre-line text-foreground-2">
              {info.notes}
            </p>
          )}
        </>
      )}
      <div className="mt-3 flex justify-end gap-2">
        <Button variant="ghost" size="sm" onClick={dismiss}>
          Later
        </Button>
        {info.download_url ? (
          <Button variant="accent" size="sm" onClick={() => reinstall(info.download_url!)}>
            {opening ? "Opening…" : "Reinstall"}
          </Button>
        ) : (
          <Button variant="accent" size="sm" onClick={dismiss}>
            Got it
          </Button>
        )}
      </div>
    </section>
  );
}
