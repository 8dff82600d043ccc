// A person without a picture: a circle with the first character of the name shown, upper-cased.
import { cn } from "@/lib/cn";

export function initialOf(name: string | null | undefined): string {
  const first = Array.from((name ?? "").trim())[0];
  return first ? first.toUpperCase() : "?";
}

const SIZES = { sm: "size-6 text-2xs", md: "size-8 text-xs", lg: "size-10 text-sm" } as const;

export function PersonBadge({ name, size = "md", className }: { name: string | null | undefined; size?: keyof typeof SIZES; className?: string }) {
  return (
    <span
      aria-hidden
      className={cn(
        "inline-flex shrink-0 items-center justify-center rounded-full bg-accent-soft font-semibold text-accent select-none",
        SIZES[size],
        className,
      )}
    >
      {initialOf(name)}
    </span>
  );
}
