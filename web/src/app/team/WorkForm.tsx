// The workspace's publishing form: kind, title, code language, body and up to eight small files.
import { FileCode2, FileText, FlaskConical, NotebookPen, Paperclip, X, type LucideIcon } from "lucide-react";
import { useRef, useState } from "react";
import { toast } from "sonner";
import { BusyButton } from "@/components/ui/BusyButton";
import { Button } from "@/components/ui/Button";
import { Input, Textarea } from "@/components/ui/Field";
import { SegmentedTabs, Tabs } from "@/components/ui/Tabs";
import { saveThen } from "@/lib/hostData";
import { attachRefusal, kilobytes, languageTag, MAX_ATTACHMENTS, TITLE_MAX, WORK_KINDS, type Attachment, type WorkKind } from "@/lib/team/teamInput";
import { createWork } from "@/lib/team/teamWorks";

export const KIND_LOOK: Record<WorkKind, { label: string; icon: LucideIcon }> = {
  note: { label: "Note", icon: NotebookPen },
  code: { label: "Code", icon: FileCode2 },
  research: { label: "Research", icon: FlaskConical },
  finding: { label: "Finding", icon: FileText },
};

function readDataUrl(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(file);
  });
}

export function WorkForm({ teamId, onClose, onPublished }: { teamId: string; onClose: () => void; onPublished: () => Promise<void> }) {
  const [kind, setKind] = useState<WorkKind>("note");
  const [title, setTitle] = useState("");
  const [language, setLanguage] = useState("ts");
  const [body, setBody] = useState("");
  const [files, setFiles] = useState<Attachment[]>([]);
  const [busy, setBusy] = useState(false);
  const picker = useRef<HTMLInputElement>(null);

  const addFile = async (file: File | undefined) => {
    if (!file) return;
    const refused = attachRefusal(files, file.size);
    if (refused === "full") return;
    if (refused) return void toast.error(refused);
    try {
      const dataUrl = await readDataUrl(file);
      const item = { name: file.name, size: file.size, type: file.type || "application/octet-stream", dataUrl };
      setFiles((cur) => (cur.length < MAX_ATTACHMENTS ? [...cur, item] : cur));
    } catch {
      toast.error(`Could not read ${file.name}`);
    }
  };

  const publish = async () => {
    if (!title.trim()) return void toast.error("Title required");
    setBusy(true);
    const ok = await saveThen(
      () => createWork(teamId, { kind, title, body, language: kind === "code" ? language : null, attachments: files }),
      { success: "Published", reload: onPublished },
    );
    setBusy(false);
    if (ok) onClose();
  };

  const code = kind === "code";
  return (
    <form className="flex flex-col gap-3 rounded-xl border border-border bg-surface p-4" onSubmit={(e) => (e.preventDefault(), void publish())}>
      <Tabs value={kind} onValueChange={(v) => setKind(v as WorkKind)}>
        <SegmentedTabs
          value={kind}
          layoutId="work-kind"
          className="max-w-md"
          items={WORK_KINDS.map((k) => {
            const { label, icon: Icon } = KIND_LOOK[k];
            return { value: k, label: <span className="inline-flex items-center gap-1.5"><Icon className="size-3.5" aria-hidden />{label}</span> };
          })}
        />
      </Tabs>
      <Input aria-label="Title" placeholder="Title" autoFocus maxLength={TITLE_MAX} value={title} onChange={(e) => setTitle(e.target.value)} />
      {code && (
        <Input
          aria-label="Language"
          className="max-w-xs font-mono"
          placeholder="Language tag (ts, py, bash…)"
          value={language}
          onChange={(e) => setLanguage(languageTag(e.target.value))}
        />
      )}
      <Textarea
        aria-label="Body"
        rows={code ? 12 : 6}
        className={code ? "font-mono text-xs" : undefined}
        placeholder={code ? "Paste code here. Markdown supported in notes too." : "Details, findings, steps…"}
        value={body}
        onChange={(e) => setBody(e.target.value)}
      />
      <div className="flex items-center justify-between gap-2">
        <span className="text-xs text-muted">Attachments ({files.length}/8)</span>
        <Button variant="secondary" size="sm" onClick={() => files.length < MAX_ATTACHMENTS && picker.current?.click()}>
          <Paperclip />
          Add file
        </Button>
        <input
          ref={picker}
          type="file"
          hidden
          aria-label="Attachment file"
          onChange={(e) => {
            void addFile(e.target.files?.[0]);
            e.target.value = "";
          }}
        />
      </div>
      {files.length > 0 && (
        <ul aria-label="Attachments" className="flex flex-col gap-1">
          {files.map((f, i) => (
            <li key={i} className="flex items-center gap-2 rounded-md bg-surface-2 px-2 py-1 text-xs">
              <Paperclip className="size-3 text-muted" aria-hidden />
              <span className="min-w-0 flex-1 truncate">{f.name}</span>
              <span className="text-muted">{kilobytes(f.size)}</span>
              <button type="button" aria-label={`Remove ${f.name}`} className="text-muted hover:text-foreground" onClick={() => setFiles((cur) => cur.filter((_, j) => j !== i))}>
                <X className="size-3.5" />
              </button>
            </li>
          ))}
        </ul>
      )}
      <div className="flex justify-end gap-2">
        <Button variant="ghost" onClick={onClose}>
          Cancel
        </Button>
        <BusyButton type="submit" variant="accent" busy={busy} busyLabel="Publishing…" disabled={!title.trim()}>
          Publish
        </BusyButton>
      </div>
    </form>
  );
}
