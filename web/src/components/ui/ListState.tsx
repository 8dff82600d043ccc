// The four states every list shows: skeleton while the first load runs, the error with a retry,
// the empty state with its Ctrl+N action, and the data.
import { AlertTriangle, Plus, RotateCw, type LucideIcon } from "lucide-react";
import type { ReactNode } from "react";
import { requestNew } from "@/lib/events";
import type { HostData } from "@/lib/hostData";
import { Button } from "./Button";
import { EmptyState } from "./EmptyState";
import { Kbd } from "./Kbd";
import { SkeletonRows } from "./Skeleton";

export interface EmptySpec {
  icon?: LucideIcon;
  title: ReactNode;
  description?: ReactNode;
  /** Label of the new-record button ("New interview"). It sends the same event as Ctrl+N, so the
   *  page's useNewRecord handler runs. Leave out for lists that have no new action. */
  newLabel?: string;
  /** A different action instead of the new-record button. */
  action?: ReactNode;
}

export interface ListStateProps<T> {
  state: Pick<HostData<T>, "data" | "error" | "loading" | "reload">;
  /** Whether the loaded data counts as empty; defaults to "an array with no items". */
  isEmpty?: (data: T) => boolean;
  empty: EmptySpec;
  /** What shows during the first load; defaults to five skeleton rows. */
  skeleton?: ReactNode;
  children: (data: T) => ReactNode;
}

const emptyArray = (data: unknown) => Array.isArray(data) && data.length === 0;

export function ListState<T>({ state, isEmpty = emptyArray, empty, skeleton, children }: ListStateProps<T>) {
  const { data, error, reload } = state;
  if (data === undefined && error !== null) {
    return (
      <EmptyState
        icon={AlertTriangle}
        title={`Load failed: ${error}`}
        action={
          <Button variant="secondary" size="sm" onClick={() => void reload()}>
            <RotateCw />
            Retry
          </Button>
        }
      />
    );
  }
  if (data === undefined) return <>{skeleton ?? <SkeletonRows />}</>;
  if (isEmpty(data)) return <EmptyList {...empty} />;
  return <>{children(data)}</>;
}

export function EmptyList({ icon, title, description, newLabel, action }: EmptySpec) {
  return (
    <EmptyState
      icon={icon}
      title={title}
      description={description}
      action={
        action ??
        (newLabel && (
          <Button variant="accent" onClick={requestNew}>
            <Plus />
            {newLabel}
            <Kbd className="ml-1 border-transparent bg-accent-text/15 text-accent-text">Ctrl N</Kbd>
          </Button>
        ))
      }
    />
  );
}
