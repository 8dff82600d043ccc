// The side panel of one interview: head, extraction action, transcript, extracted lists, money and notes.
import { Pencil, Sparkles, X } from "lucide-react";
import type { ReactNode } from "react";
import { Badge } from "@/components/ui/Badge";
import { Button } from "@/components/ui/Button";
import { BusyButton } from "@/components/ui/BusyButton";
import { formatDate } from "@/lib/format";
import { interviewPains, interviewQuotes, interviewTools, type Interview } from "@/lib/records";
import { willingnessText } from "./interviews";

export interface InterviewPanelProps {
  interview: Interview;
  busy: boolean;
  /** Another interview is being extracted: one extraction at a time, so two never merge the same new pain twice. */
  blocked: boolean;
  /** The last extraction of this interview succeeded while the panel was open. */
  extracted: boolean;
  onExtract: () => void;
  onEdit: () => void;
  onClose: () => void;
}

export function StatusBadge({ status }: { status: string }) {
  return <Badge tone={status === "processed" ? "success" : "warning"}>{status}</Badge>;
}

export function InterviewPanel({ interview: i, busy, blocked, extracted, onExtract, onEdit, onClose }: InterviewPanelProps) {
  const pains = interviewPains(i);
  const tools = interviewTools(i);
  const quotes = interviewQuotes(i);
  return (
    <aside
      data-testid="interview-panel"
      aria-label={`Interview with ${i.agent_name}`}
      className="flex min-h-0 w-[520px] max-w-[55%] shrink-0 flex-col overflow-hidden rounded-xl border border-border bg-surface"
    >
      <header className="flex items-start gap-3 border-b border-hairline px-5 pt-4 pb-3">
        <div className="min-w-0 flex-1">
          <h2 className="truncate text-lg font-semibold text-foreground">{i.agent_name}</h2>
          <p className="mt-1 flex items-center gap-2 text-xs text-muted">
            <span className="truncate">{i.brokerage || "—"}</span>
            <span aria-hidden>·</span>
            <span className="shrink-0">{formatDate(i.date)}</span>
            <StatusBadge status={i.status} />
          </p>
        </div>
        <Button variant="ghost" size="icon" aria-label="Edit" onClick={onEdit}>
          <Pencil />
        </Button>
        <Button variant="ghost" size="sm" onClick={onClose}>
          <X />
          Close
        </Button>
      </header>

      <div className="flex min-h-0 flex-1 flex-col gap-5 overflow-y-auto px-5 py-4">
        <div className="flex items-center gap-3">
          <BusyButton
            variant="accent"
            size="sm"
            busy={busy}
            disabled={blocked}
            title={blocked ? "Another extraction is running" : undefined}
            busyLabel="Extracting…"
            icon={<Sparkles />}
            onClick={onExtract}
          >
            {i.status === "processed" ? "Re-extract" : "Extract with AI"}
          </BusyButton>
          {extracted && <span className="text-xs text-muted">Pains auto-linked on extract</span>}
        </div>

        <Section title="Transcript">
          {i.raw_transcript ? (
            <pre className="max-h-56 overflow-y-auto rounded-lg border border-border bg-surface-2 p-3 font-mono text-xs leading-relaxed whitespace-pre-wrap text-foreground-2">
              {i.raw_transcript}
            </pre>
          ) : (
            <p className="text-sm text-muted">(no transcript yet)</p>
          )}
        </Section>

        {pains.length > 0 && (
          <Section title="Extracted pains">
            <ul className="flex flex-col gap-1.5">
              {pains.map((p, n) => (
                <li key={n} className="rounded-md bg-danger/10 px-2.5 py-1.5 text-sm text-danger">
                  {p}
                </li>
              ))}
            </ul>
          </Section>
        )}
        {tools.length > 0 && (
          <Section title="Tools used">
            <ul className="flex flex-wrap gap-1.5">
              {tools.map((t, n) => (
                <li key={n}>
                  <Badge>{t}</Badge>
                </li>
              ))}
            </ul>
          </Section>
        )}
        {quotes.length > 0 && (
          <Section title="Notable quotes">
            <ul className="flex flex-col gap-2">
              {quotes.map((q, n) => (
                <li key={n} className="selectable border-l-2 border-border-strong pl-3 text-sm text-foreground-2 italic">
                  {`\u201c${q}\u201d`}
                </li>
              ))}
            </ul>
          </Section>
        )}

        <Section title="Willingness to pay">
          <p data-testid="willingness" className="font-mono text-sm text-foreground">
            {willingnessText(i.willingness_to_pay)}
          </p>
        </Section>

        {i.notes && (
          <Section title="Notes">
            <p className="selectable text-sm whitespace-pre-wrap text-foreground-2">{i.notes}</p>
          </Section>
        )}
      </div>
    </aside>
  );
}

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section aria-label={title}>
      <h3 className="mb-2 text-2xs font-semibold tracking-caps text-muted uppercase">{title}</h3>
      {children}
    </section>
  );
}
