// A forum tag: its category icon (or a hash sign) in its accent, tinted by how it is used.
import { Bug, Hash, Lightbulb, MessageSquareWarning, Rocket, type LucideIcon } from "lucide-react";
import type { ReactNode } from "react";
import { cn } from "@/lib/cn";
import { tagAccent, tagIcon, withAlpha, type TagIconName } from "@/lib/team/forum";

const ICONS: Record<TagIconName, LucideIcon> = { bug: Bug, feature: Lightbulb, help: MessageSquareWarning, ship: Rocket, hash: Hash };

export function TagIcon({ tag, className }: { tag: string; className?: string }) {
  const Icon = ICONS[tagIcon(tag)];
  return <Icon aria-hidden className={cn("size-3", className)} style={{ color: tagAccent(tag) }} strokeWidth={2.25} />;
}

/** Tints: a tag on a post, a chosen tag in the compose panel, a selected filter chip. */
const TINTS = { post: [0.1, 0.32, 0], chosen: [0.14, 0.45, 0], selected: [0.16, 0.5, 0.12] } as const;

export function tagStyle(accent: string, use: keyof typeof TINTS | null) {
  if (!use) return undefined;
  const [bg, border, ring] = TINTS[use];
  return {
    background: withAlpha(accent, bg),
    borderColor: withAlpha(accent, border),
    boxShadow: ring ? `0 0 0 3px ${withAlpha(accent, ring)}` : undefined,
  };
}

export interface TagChipProps {
  tag: string;
  use: keyof typeof TINTS | null;
  onClick?: () => void;
  pressed?: boolean;
  children?: ReactNode;
}

export function TagChip({ tag, use, onClick, pressed, children }: TagChipProps) {
  const className = "inline-flex h-6 items-center gap-1 rounded-full border border-border px-2 text-2xs font-medium text-foreground-2";
  const body = (
    <>
      <TagIcon tag={tag} />
      {tag}
      {children}
    </>
  );
  return onClick ? (
    <button type="button" aria-pressed={pressed} onClick={onClick} className={cn(className, "hover:text-foreground")} style={tagStyle(tagAccent(tag), use)}>
      {body}
    </button>
  ) : (
    <span className={className} style={tagStyle(tagAccent(tag), use)}>
      {body}
    </span>
  );
}
