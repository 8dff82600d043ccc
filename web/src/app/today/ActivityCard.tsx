// "Recent activity": the five newest interviews, build logs and decisions, each linking to its page.
import { Gavel, MessageSquareQuote, NotebookPen, type LucideIcon } from "lucide-react";
import { Link } from "react-router-dom";
import { Badge } from "@/components/ui/Badge";
import { Card } from "@/components/ui/Card";
import { SkeletonRows } from "@/components/ui/Skeleton";
import { cn } from "@/lib/cn";
import type { ActivityItem } from "@/lib/db";
import { localeDate } from "@/lib/intl";

const KINDS: Record<string, { label: string; href: string; icon: LucideIcon }> = {
  interview: { label: "Interview", href: "/interviews", icon: MessageSquareQuote },
  build_log: { label: "Build log", href: "/build-log", icon: NotebookPen },
  decision: { label: "Decision", href: "/decisions", icon: Gavel },
};

export function ActivityCard({ items, className }: { items: ActivityItem[] | undefined; className?: string }) {
  return (
    <Card title="Recent activity" className={className} bodyClassName="p-2">
      {items === undefined ? (
        <SkeletonRows rows={3} rowHeight={40} />
      ) : items.length === 0 ? (
        <p className="p-2 text-sm text-muted">No activity yet. Start with an interview or build log.</p>
      ) : (
        // In a narrow card the title gets its own line, so it is never cut down to a few letters.
        <ul data-testid="activity-list" className="@container">
          {items.map((item) => {
            const kind = KINDS[item.kind];
            const Icon = kind?.icon ?? NotebookPen;
            return (
              <li key={`${item.kind}:${item.id}`}>
                <Link
                  to={kind?.href ?? "/"}
                  className="grid min-h-10 grid-cols-[auto_1fr_auto] items-center gap-x-2.5 rounded-md px-2 py-1.5 hover:bg-surface-2 @min-[24rem]:grid-cols-[auto_auto_1fr_auto]"
                >
                  <Icon aria-hidden className="size-4 shrink-0 text-muted" />
                  <Badge tone="muted" className="shrink-0 px-0">
                    {kind?.label ?? item.kind}
                  </Badge>
                  <span
                    className="col-span-3 col-start-2 row-start-2 min-w-0 truncate text-sm text-foreground @min-[24rem]:col-span-1 @min-[24rem]:col-start-3 @min-[24rem]:row-start-1"
                    title={item.title}
                  >
                    {item.title}
                  </span>
                  <span className={cn("shrink-0 text-right text-xs text-muted tabular-nums")}>
                    {localeDate(new Date(item.created_at))}
                  </span>
                </Link>
              </li>
            );
          })}
        </ul>
      )}
    </Card>
  );
}
