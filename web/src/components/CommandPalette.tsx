// The command palette: jump to any page, or search every record with a debounced host search.
import { Command } from "cmdk";
import * as m from "motion/react-m";
import { ArrowDown, ArrowUp, CornerDownLeft, Search } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useNavigate } from "react-router-dom";
import { db, type SearchHit } from "@/lib/db";
import { releaseFocus } from "@/lib/focus";
import { NAV } from "@/app/routes";
import { Kbd } from "./ui/Kbd";
import { Overlay, OverlayTitle } from "./ui/Overlay";
import { cn } from "@/lib/cn";

export const SEARCH_DEBOUNCE_MS = 120;

export const KIND_TAG: Record<string, string> = {
  interview: "Interview",
  pain: "Signal",
  feature: "Feature",
  customer: "Customer",
  decision: "Decision",
};

export const KIND_ROUTE: Record<string, string> = {
  interview: "/interviews",
  pain: "/interviews",
  feature: "/features",
  customer: "/customers",
  decision: "/decisions",
};

const TAG_TONE: Record<string, string> = {
  interview: "text-accent bg-accent/10",
  pain: "text-warning bg-warning/10",
  feature: "text-success bg-success/10",
  customer: "text-foreground-2 bg-surface-3",
  decision: "text-danger bg-danger/10",
};

export interface CommandPaletteProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
}

export function CommandPalette({ open, onOpenChange }: CommandPaletteProps) {
  const navigate = useNavigate();
  const [query, setQuery] = useState("");
  const [results, setResults] = useState<SearchHit[]>([]);
  const [pending, setPending] = useState(false);
  const timer = useRef<number | undefined>(undefined);
  const openRef = useRef(open);
  openRef.current = open;

  // Closing forgets the query and the results.
  useEffect(() => {
    if (!open) {
      releaseFocus("[data-testid=command-palette]");
      window.clearTimeout(timer.current);
      setQuery("");
      setResults([]);
      setPending(false);
    }
  }, [open]);

  useEffect(() => () => window.clearTimeout(timer.current), []);

  const onQuery = (value: string) => {
    setQuery(value);
    window.clearTimeout(timer.current);
    const q = value.trim();
    if (!q) {
      setResults([]);
      setPending(false);
      return;
    }
    setPending(true);
    timer.current = window.setTimeout(() => {
      // Once sent, an answer replaces the results whenever it arrives.
      db.searchAll(q).then(
        (hits) => {
          if (!openRef.current) return;
          setResults(Array.isArray(hits) ? hits : []);
          setPending(false);
        },
        () => {
          if (!openRef.current) return;
          setResults([]);
          setPending(false);
        },
      );
    }, SEARCH_DEBOUNCE_MS);
  };

  const go = (to: string) => {
    navigate(to);
    onOpenChange(false);
  };

  const hasQuery = query.trim() !== "";

  return (
    <Overlay
      open={open}
      onOpenChange={onOpenChange}
      layer="layer-palette"
      scrimClassName="backdrop-blur-palette"
      fadeSeconds={0.14}
      onOpenAutoFocus={(e) => {
        e.preventDefault();
        (e.currentTarget as HTMLElement).querySelector("input")?.focus();
      }}
    >
      <m.div
        data-testid="command-palette"
        className="fixed top-[18vh] left-1/2 layer-palette w-palette max-w-[90vw] outline-none"
        initial={{ opacity: 0, scale: 0.97, x: "-50%", y: -6 }}
        animate={{ opacity: 1, scale: 1, x: "-50%", y: 0 }}
        exit={{ opacity: 0, scale: 0.98, x: "-50%", y: -4 }}
        transition={{ duration: 0.16, ease: [0.16, 1, 0.3, 1] }}
      >
        <OverlayTitle className="sr-only">Command palette</OverlayTitle>
        <Command
          shouldFilter={false}
          loop
          label="Command palette"
          className="overflow-hidden rounded-2xl border border-border-strong bg-surface shadow-pop"
        >
          <div className="flex h-13 items-center gap-3 border-b border-border px-4">
            <Search className="size-4 shrink-0 text-muted" strokeWidth={2} />
            <Command.Input
              value={query}
              onValueChange={onQuery}
              placeholder="Search interviews, features, customers, decisions…"
              className="h-full min-w-0 flex-1 bg-transparent text-base text-foreground outline-none placeholder:text-muted-2"
            />
            <Kbd>Esc</Kbd>
          </div>
          <Command.List className="max-h-[min(380px,50vh)] overflow-y-auto p-1.5 [&_[cmdk-group-heading]]:px-2.5 [&_[cmdk-group-heading]]:pt-2 [&_[cmdk-group-heading]]:pb-1.5 [&_[cmdk-group-heading]]:text-2xs [&_[cmdk-group-heading]]:font-semibold [&_[cmdk-group-heading]]:tracking-caps [&_[cmdk-group-heading]]:text-muted-2 [&_[cmdk-group-heading]]:uppercase">
            {!hasQuery && (
              <Command.Group heading="Navigate">
                {NAV.map((entry) => (
                  <PaletteItem key={entry.href} value={`nav:${entry.href}`} onSelect={() => go(entry.href)}>
                    <entry.icon className="size-4 shrink-0 text-muted" strokeWidth={1.75} />
                    <span className="flex-1 truncate">{entry.label}</span>
                    {entry.shortcut && (
                      <span className="font-mono text-2xs text-muted-2">Ctrl+{entry.shortcut}</span>
                    )}
                  </PaletteItem>
                ))}
              </Command.Group>
            )}
            {hasQuery && results.length > 0 && (
              <Command.Group heading={`Results (${results.length})`}>
                {results.map((hit) => (
                  <PaletteItem
                    key={`${hit.kind}:${hit.id}`}
                    value={`${hit.kind}:${hit.id}`}
                    onSelect={() =>
                      go(`${KIND_ROUTE[hit.kind] ?? "/"}?focus=${encodeURIComponent(hit.id)}`)
                    }
                  >
                    <span
                      data-testid="kind-tag"
                      className={cn(
                        "inline-flex h-5 w-17 shrink-0 items-center justify-center rounded-md text-2xs font-semibold",
                        TAG_TONE[hit.kind] ?? "bg-surface-3 text-muted",
                      )}
                    >
                      {KIND_TAG[hit.kind] ?? hit.kind}
                    </span>
                    <span className="min-w-0 flex-1 truncate">{hit.title}</span>
                    {hit.subtitle && (
                      <span className="max-w-[40%] shrink-0 truncate text-right text-xs text-muted">
                        {hit.subtitle}
                      </span>
                    )}
                  </PaletteItem>
                ))}
              </Command.Group>
            )}
            {hasQuery && results.length === 0 && !pending && (
              <div className="py-10 text-center text-sm text-muted">No matches</div>
            )}
            {hasQuery && results.length === 0 && pending && <div className="h-22" aria-hidden />}
          </Command.List>
          <div className="flex h-9 items-center gap-4 border-t border-border bg-surface-2/50 px-4 text-2xs text-muted">
            <span className="flex items-center gap-1.5">
              <Kbd className="px-1">
                <ArrowUp className="size-3" />
              </Kbd>
              <Kbd className="px-1">
                <ArrowDown className="size-3" />
              </Kbd>
              navigate
            </span>
            <span className="flex items-center gap-1.5">
              <Kbd className="px-1">
                <CornerDownLeft className="size-3" />
              </Kbd>
              open
            </span>
            <span className="ml-auto flex items-center gap-1.5">
              <Kbd>Ctrl K</Kbd>
              toggle
            </span>
          </div>
        </Command>
      </m.div>
    </Overlay>
  );
}

function PaletteItem({
  value,
  onSelect,
  children,
}: {
  value: string;
  onSelect: () => void;
  children: React.ReactNode;
}) {
  return (
    <Command.Item
      value={value}
      onSelect={onSelect}
      className="flex h-10 cursor-default items-center gap-3 rounded-lg px-2.5 text-sm text-foreground-2 select-none data-[selected=true]:bg-surface-2 data-[selected=true]:text-foreground"
    >
      {children}
    </Command.Item>
  );
}
