// "Today's focus": at most three tasks of the day with their counter and bar; add, tick, reorder, delete.
import { Check, ChevronDown, ChevronUp, Plus, Trash2 } from "lucide-react";
import { forwardRef, useRef, useState, type KeyboardEvent } from "react";
import { toast } from "sonner";
import { Button } from "@/components/ui/Button";
import { Card } from "@/components/ui/Card";
import { Input } from "@/components/ui/Field";
import { Skeleton } from "@/components/ui/Skeleton";
import { cn } from "@/lib/cn";
import { db } from "@/lib/db";
import { todayIso } from "@/lib/format";
import { saveThen } from "@/lib/hostData";
import { flag, isOn, type FocusItem } from "@/lib/records";
import { focusProgress, reorderWrites } from "./today";

export const MAX_FOCUS = 3;

export interface FocusCardProps {
  items: FocusItem[] | undefined;
  reload: () => Promise<void>;
  className?: string;
}

export const FocusCard = forwardRef<HTMLInputElement, FocusCardProps>(function FocusCard(
  { items, reload, className },
  inputRef,
) {
  const [text, setText] = useState("");
  const list = items ?? [];
  const { done, total, percent } = focusProgress(list);

  // One add at a time: a second Enter before the list is back would write the task again.
  const adding = useRef(false);
  const add = async () => {
    const task = text.trim();
    if (task === "" || adding.current) return;
    if (list.length >= MAX_FOCUS) {
      toast.error("Keep today's focus to 3 tasks max");
      return;
    }
    adding.current = true;
    try {
      const ok = await saveThen(
        () => db.focusUpsert({ date: todayIso(), task, completed: 0, order_index: list.length }),
        { label: "focus", reload },
      );
      if (ok) setText("");
    } finally {
      adding.current = false;
    }
  };

  const toggle = (item: FocusItem) =>
    saveThen(() => db.focusUpsert({ id: item.id, completed: flag(!isOn(item.completed)) }), { label: "focus", reload });

  const remove = (item: FocusItem) => saveThen(() => db.focusDelete(item.id), { label: "focus", reload });

  const move = (from: number, to: number) => {
    const writes = reorderWrites(list, from, to);
    if (writes.length === 0) return;
    return saveThen(
      async () => {
        for (const w of writes) await db.focusUpsert(w);
      },
      { label: "focus", reload },
    );
  };

  // Alt+Up / Alt+Down on a task moves it, so the order is reachable from the keyboard.
  const onRowKey = (e: KeyboardEvent, index: number) => {
    if (!e.altKey || (e.key !== "ArrowUp" && e.key !== "ArrowDown")) return;
    e.preventDefault();
    void move(index, e.key === "ArrowUp" ? index - 1 : index + 1);
  };

  return (
    <Card
      title="Today's focus"
      className={cn("flex flex-col", className)}
      bodyClassName="flex flex-1 flex-col gap-3"
      extra={
        <span data-testid="focus-counter" className="font-mono text-xs text-muted tabular-nums">
          {done}/{total}
        </span>
      }
    >
      <div className="h-1">
        {total > 0 && (
          <div
            role="progressbar"
            aria-label="Focus done"
            aria-valuenow={percent}
            aria-valuemin={0}
            aria-valuemax={100}
            className="h-1 overflow-hidden rounded-full bg-surface-3"
          >
            <div className="h-full rounded-full bg-accent transition-[width] duration-300" style={{ width: `${percent}%` }} />
          </div>
        )}
      </div>

      {items === undefined ? (
        <div className="flex flex-col gap-3 py-1">
          <Skeleton className="h-4 w-3/4" />
          <Skeleton className="h-4 w-1/2" />
        </div>
      ) : list.length === 0 ? (
        <p className="text-sm text-muted">Write up to 3 things to ship today.</p>
      ) : (
        <ul data-testid="focus-list" className="flex flex-col">
          {list.map((item, i) => (
            <li
              key={item.id}
              onKeyDown={(e) => onRowKey(e, i)}
              className="group relative flex min-h-9 items-center gap-2.5 rounded-md px-1 hover:bg-surface-2 focus-within:bg-surface-2"
            >
              <button
                type="button"
                role="checkbox"
                aria-checked={isOn(item.completed)}
                aria-label="toggle"
                onClick={() => void toggle(item)}
                className={cn(
                  "grid size-4.5 shrink-0 place-items-center rounded-sm border transition-colors",
                  isOn(item.completed) ? "border-accent bg-accent text-accent-text" : "border-border-strong hover:border-accent",
                )}
              >
                {isOn(item.completed) && <Check className="size-3" strokeWidth={3} />}
              </button>
              <span
                className={cn(
                  "min-w-0 flex-1 truncate text-sm",
                  isOn(item.completed) ? "text-muted line-through" : "text-foreground",
                )}
                title={item.task}
              >
                {item.task}
              </span>
              {/* Over the end of the text rather than beside it: a narrow card keeps the whole width for the task. */}
              <span className="absolute inset-y-0 right-1 flex items-center rounded-md bg-surface-2 opacity-0 transition-opacity group-focus-within:opacity-100 group-hover:opacity-100">
                <RowButton label="move up" disabled={i === 0} onClick={() => void move(i, i - 1)}>
                  <ChevronUp />
                </RowButton>
                <RowButton label="move down" disabled={i === list.length - 1} onClick={() => void move(i, i + 1)}>
                  <ChevronDown />
                </RowButton>
                <RowButton label="delete" onClick={() => void remove(item)} className="hover:text-danger">
                  <Trash2 />
                </RowButton>
              </span>
            </li>
          ))}
        </ul>
      )}

      {items !== undefined && list.length < MAX_FOCUS && (
        <form
          className="mt-auto flex gap-2 pt-1"
          onSubmit={(e) => {
            e.preventDefault();
            void add();
          }}
        >
          <Input
            ref={inputRef}
            value={text}
            onChange={(e) => setText(e.target.value)}
            placeholder="Add focus…"
            aria-label="Add focus"
            className="h-8"
          />
          <Button type="submit" variant="secondary" size="icon" aria-label="Add">
            <Plus />
          </Button>
        </form>
      )}
    </Card>
  );
});

function RowButton({
  label,
  onClick,
  disabled,
  className,
  children,
}: {
  label: string;
  onClick: () => void;
  disabled?: boolean;
  className?: string;
  children: React.ReactNode;
}) {
  return (
    <button
      type="button"
      aria-label={label}
      disabled={disabled}
      onClick={onClick}
      className={cn(
        "grid size-7 place-items-center rounded-md text-muted transition-colors hover:bg-surface-3 hover:text-foreground disabled:opacity-30 [&_svg]:size-3.5",
        className,
      )}
    >
      {children}
    </button>
  );
}
