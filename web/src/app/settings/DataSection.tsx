// Data: where the database lives, export and import through the native pickers, and the update check.
import { Download, ExternalLink, RefreshCw, Upload } from "lucide-react";
import { useState } from "react";
import { toast } from "sonner";
import { Badge } from "@/components/ui/Badge";
import { Button } from "@/components/ui/Button";
import { db, type UpdateInfo } from "@/lib/db";
import { syncDensityFromHost } from "@/lib/density";
import { desktop, type FileDialogOptions } from "@/lib/desktop";
import { failureText } from "@/lib/errors";
import { announceSaved } from "@/lib/events";
import { useHostData } from "@/lib/hostData";
import type { SectionProps } from "./load";
import { Panel } from "./Section";

const DB_FILTERS = [{ name: "SQLite", extensions: ["db"] }];
const EXPORT_DIALOG: FileDialogOptions = { title: "Export Vantoro database", defaultPath: "vantoro.db", filters: DB_FILTERS };
const IMPORT_DIALOG: FileDialogOptions = { title: "Import Vantoro database", filters: DB_FILTERS };
export const IMPORT_CONFIRM = "This will REPLACE your current database. Continue?";

type FileNote = { kind: "exported" | "imported"; path: string } | null;

function Updates({ version }: { version: string }) {
  const [checking, setChecking] = useState(false);
  const [result, setResult] = useState<UpdateInfo | null>(null);
  // The addresses come from the host's build configuration, never from a copy in the pages.
  const sources = useHostData(() => db.updateSources());
  const pageUrl = sources.data?.source_page_url ?? "";
  const check = async () => {
    setChecking(true);
    try {
      const { source_manifest_url } = await db.updateSources();
      const info = await db.updateCheck(source_manifest_url);
      setResult(info);
      if (!info.is_newer) toast.success(`Up to date — v${info.current}`);
    } catch (e) {
      toast.error(failureText(e));
    } finally {
      setChecking(false);
    }
  };
  return (
    <Panel
      title="Updates"
      description="Vantoro checks for new releases automatically. When a new version is published, you'll be prompted to install it — no manual setup needed."
      badge={
        result?.is_newer ? <Badge tone="accent">v{result.latest} available</Badge> : <Badge tone="default">v{version}</Badge>
      }
    >
      <div className="flex items-start justify-between gap-4">
        <div className="min-w-0 text-sm">
          <span className="text-muted">Source</span>{" "}
          <button
            type="button"
            disabled={!pageUrl}
            onClick={() => void desktop.openUrl(pageUrl).catch(() => {})}
            className="inline-flex items-center gap-1 text-accent underline-offset-4 outline-none hover:underline focus-visible:ring-2 focus-visible:ring-accent"
          >
            {pageUrl.replace(/^https:\/\//, "") || "…"}
            <ExternalLink className="size-3" />
          </button>
          <p className="mt-1 text-xs text-muted">Vantoro is closed-source. Updates are distributed only through this official channel.</p>
        </div>
        <Button variant="secondary" onClick={() => void check()} disabled={checking} aria-busy={checking}>
          <RefreshCw className={checking ? "animate-spin" : undefined} /> Check now
        </Button>
      </div>
      {result && (
        <dl data-testid="update-result" className="mt-4 grid grid-cols-[80px_1fr] gap-x-4 gap-y-1.5 rounded-lg border border-border bg-surface-2 p-3 text-sm">
          <dt className="text-muted">Current</dt>
          <dd className="font-mono text-foreground">v{result.current}</dd>
          <dt className="text-muted">Latest</dt>
          <dd className="font-mono text-foreground">v{result.latest}</dd>
          {result.notes && (
            <dd className="col-span-2 mt-1 whitespace-pre-line text-foreground-2 selectable">{result.notes}</dd>
          )}
        </dl>
      )}
    </Panel>
  );
}

export function DataSection({ data, reload }: SectionProps) {
  const [busy, setBusy] = useState(false);
  const [note, setNote] = useState<FileNote>(null);

  const exportDb = async () => {
    if (busy) return;
    setBusy(true);
    try {
      const target = await desktop.saveDialog(EXPORT_DIALOG);
      if (!target) return;
      await db.dbExport(target);
      setNote({ kind: "exported", path: target });
      toast.success("Database exported");
    } catch (e) {
      toast.error(failureText(e));
    } finally {
      setBusy(false);
    }
  };

  const importDb = async () => {
    if (busy) return;
    // The native confirm box holds the page until answered.
    if (!window.confirm(IMPORT_CONFIRM)) return;
    setBusy(true);
    try {
      const source = await desktop.openDialog(IMPORT_DIALOG);
      if (!source) return;
      await db.dbImport(source);
      setNote({ kind: "imported", path: source });
      announceSaved("database import");
      toast.success("Database imported — reload to reflect");
      // Pages read from the host on every visit; this page and the density reread now.
      await Promise.all([reload(), syncDensityFromHost()]);
    } catch (e) {
      toast.error(failureText(e));
    } finally {
      setBusy(false);
    }
  };

  return (
    <>
      <Panel title="Database backup" description="Everything Vantoro stores is in one SQLite file. Back it up anywhere.">
        <div className="text-xs font-medium text-foreground-2">Database file</div>
        <div data-testid="db-path" className="mt-1 truncate font-mono text-xs text-muted selectable" title={data.dbPath ?? undefined}>
          {data.dbPath ?? "resolving…"}
        </div>
        <div className="mt-4 flex gap-2">
          <Button variant="secondary" onClick={() => void exportDb()} disabled={busy}>
            <Download /> Export database
          </Button>
          <Button variant="outline" onClick={() => void importDb()} disabled={busy}>
            <Upload /> Import database
          </Button>
        </div>
        {note && (
          <p data-testid="file-note" className="mt-3 truncate text-xs text-muted" title={note.path}>
            {note.kind === "exported" ? "Written to " : "Read from "}
            <span className="font-mono text-foreground-2 selectable">{note.path}</span>
          </p>
        )}
      </Panel>
      <Updates version={data.version} />
    </>
  );
}
