// The decisions page's left column: "All" with the count, then one filter button per distinct tag.
import { Tag } from "lucide-react";
import type { ReactNode } from "react";
import { cn } from "@/lib/cn";

interface Props {
  tags: readonly string[];
  /** The chosen tag; null = all decisions. */
  chosen: string | null;
  total: number;
  onChoose: (tag: string | null) => void;
}

export function TagColumn({ tags, chosen, total, onChoose }: Props) {
  return (
    <nav aria-label="Tags" className="sticky top-0 w-48 shrink-0">
      <h2 className="mb-2 px-2 text-2xs font-semibold tracking-widest text-muted uppercase">Tags</h2>
      <ul className="flex flex-col gap-0.5">
        <li>
          <TagButton selected={chosen === null} onClick={() => onChoose(null)}>
            All ({total})
          </TagButton>
        </li>
        {tags.map((t) => (
          <li key={t}>
            <TagButton selected={chosen === t} onClick={() => onChoose(t)}>
              <Tag className="size-3.5 shrink-0 text-muted" />
              <span className="truncate">{t}</span>
            </TagButton>
          </li>
        ))}
      </ul>
    </nav>
  );
}

function TagButton({ selected, onClick, children }: { selected: boolean; onClick: () => void; children: ReactNode }) {
  return (
    <button
      type="button"
      aria-pressed={selected}
      onClick={onClick}
      className={cn(
        "flex h-8 w-full items-center gap-2 rounded-lg px-2 text-left text-sm transition-colors outline-none",
        "focus-visible:ring-2 focus-visible:ring-accent",
        selected ? "bg-surface-2 font-medium text-foreground" : "text-foreground-2 hover:bg-surface-2 hover:text-foreground",
      )}
    >
      {children}
    </button>
  );
}
