// The checklist tab: an add row and one column per launch phase with done counters.
import { Check, Plus, X } from "lucide-react";
import { useState } from "react";
import { toast } from "sonner";
import { Button } from "@/components/ui/Button";
import { Input } from "@/components/ui/Field";
import { ListState } from "@/components/ui/ListState";
import { Select } from "@/components/ui/Select";
import { SkeletonRows } from "@/components/ui/Skeleton";
import { cn } from "@/lib/cn";
import { db } from "@/lib/db";
import { failureText } from "@/lib/errors";
import { useHostData } from "@/lib/hostData";
import type { LaunchTask } from "@/lib/records";
import { CATEGORIES, categoryHeading, checklistColumns, newTaskPayload, toggledStatus, type Category } from "./logic";

const CATEGORY_OPTIONS = CATEGORIES.map((c) => ({ value: c, label: categoryHeading(c) }));

export function ChecklistTab() {
  const tasks = useHostData(() => db.launchTasksList());
  const [category, setCategory] = useState<Category>("pre-launch");
  const [text, setText] = useState("");
  const [adding, setAdding] = useState(false);

  // Checklist writes are quiet: no status-bar notice, only a toast when one fails.
  const write = async (fn: () => Promise<unknown>) => {
    try {
      await fn();
      return true;
    } catch (e) {
      toast.error(failureText(e));
      return false;
    } finally {
      await tasks.reload();
    }
  };

  const add = async () => {
    if (adding || !tasks.data) return;
    const payload = newTaskPayload(tasks.data, category, text);
    if (!payload) return;
    setAdding(true);
    // The typed text stays when the write fails.
    if (await write(() => db.launchTasksUpsert(payload))) setText("");
    setAdding(false);
  };

  return (
    <div>
      <div className="mb-4 flex items-center gap-2">
        <Select
          aria-label="Category"
          className="w-40"
          value={category}
          onValueChange={(v) => setCategory(v as Category)}
          options={CATEGORY_OPTIONS}
        />
        <Input
          aria-label="New task"
          placeholder="Add task…"
          value={text}
          onChange={(e) => setText(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === "Enter" && !e.nativeEvent.isComposing) {
              e.preventDefault();
              void add();
            }
          }}
        />
        <Button variant="secondary" disabled={adding} onClick={() => void add()}>
          <Plus />
          Add
        </Button>
      </div>

      <ListState state={tasks} isEmpty={() => false} empty={{ title: "" }} skeleton={<SkeletonRows rows={4} rowHeight={36} />}>
        {(list) => (
          <div className="grid grid-cols-3 items-start gap-4">
            {checklistColumns(list).map((col) => (
              <section key={col.category} aria-label={categoryHeading(col.category)} className="rounded-xl border border-border bg-surface">
                <header className="flex h-10 items-center justify-between border-b border-hairline px-3">
                  <h2 className="text-sm font-semibold">{categoryHeading(col.category)}</h2>
                  <span className="font-mono text-xs text-muted">
                    {col.done}/{col.tasks.length}
                  </span>
                </header>
                <ul className="flex flex-col p-1.5">
                  {col.tasks.length === 0 ? (
                    <li className="px-2 py-3 text-center text-sm text-muted-2">Empty</li>
                  ) : (
                    col.tasks.map((t) => (
                      <TaskRow
                        key={t.id}
                        task={t}
                        onToggle={() => void write(() => db.launchTasksUpsert({ id: t.id, status: toggledStatus(t) }))}
                        onDelete={() => void write(() => db.launchTasksDelete(t.id))}
                      />
                    ))
                  )}
                </ul>
              </section>
            ))}
          </div>
        )}
      </ListState>
    </div>
  );
}

function TaskRow({ task, onToggle, onDelete }: { task: LaunchTask; onToggle: () => void; onDelete: () => void }) {
  const done = task.status === "done";
  return (
    <li data-testid="task" className="group flex min-h-9 items-center gap-2.5 rounded-lg px-2 hover:bg-surface-2">
      <button
        type="button"
        role="checkbox"
        aria-checked={done}
        aria-label={task.task}
        onClick={onToggle}
        className={cn(
          "grid size-4 shrink-0 place-items-center rounded-sm border outline-none focus-visible:ring-2 focus-visible:ring-accent",
          done ? "border-accent bg-accent text-accent-text" : "border-border-strong bg-surface",
        )}
      >
        {done && <Check className="size-3" strokeWidth={3} />}
      </button>
      <span className={cn("min-w-0 flex-1 text-sm break-words select-text", done ? "text-muted line-through" : "text-foreground")}>
        {task.task}
      </span>
      <Button
        variant="ghost"
        size="icon"
        aria-label="Delete task"
        title="Delete task"
        onClick={onDelete}
        className="size-7 opacity-0 group-hover:opacity-100 focus-visible:opacity-100"
      >
        <X />
      </Button>
    </li>
  );
}
