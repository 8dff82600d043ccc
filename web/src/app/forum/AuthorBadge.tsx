// The round gradient badge of a forum author, with the first character of the name shown.
import { cn } from "@/lib/cn";
import { authorInitial, authorSeed, avatarGradient, type AuthorLabels } from "@/lib/team/forum";

export function AuthorBadge({ row, labels, small }: { row: { author_id: string | null; author_name: string | null }; labels?: AuthorLabels; small?: boolean }) {
  return (
    <span
      aria-hidden
      className={cn("grid shrink-0 place-items-center rounded-full font-semibold text-white", small ? "size-7 text-2xs" : "size-9 text-sm")}
      style={{ background: avatarGradient(authorSeed(row, labels)) }}
    >
      {authorInitial(labels, row.author_name)}
    </span>
  );
}
