// Shared renderings of a team-space page that is not ready: the backend unreachable, or still loading.
import { CloudOff } from "lucide-react";
import { Skeleton } from "@/components/ui/Skeleton";

export const OFFLINE_TEXT = "Offline — reconnecting…";

export function TeamOffline() {
  return (
    <div role="status" className="flex h-full min-h-40 flex-col items-center justify-center gap-2 text-sm text-muted">
      <CloudOff className="size-5" strokeWidth={1.75} aria-hidden />
      <p>{OFFLINE_TEXT}</p>
    </div>
  );
}

export function TeamLoading({ rows = 4 }: { rows?: number }) {
  return (
    <div className="space-y-3" aria-busy="true" aria-label="Loading">
      {Array.from({ length: rows }, (_, i) => (
        <Skeleton key={i} className="h-12 w-full" />
      ))}
    </div>
  );
}
