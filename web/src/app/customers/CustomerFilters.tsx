// The customers page's stage and health filters; a stage from a jump that is no known stage still shows.
import { Select } from "@/components/ui/Select";
import { HEALTHS, STAGES } from "./logic";

interface Props {
  stage: string;
  onStage: (stage: string) => void;
  health: string;
  onHealth: (health: string) => void;
}

export function CustomerFilters({ stage, onStage, health, onHealth }: Props) {
  const known = stage === "all" || (STAGES as readonly string[]).includes(stage);
  return (
    <>
      <Select
        aria-label="Stage filter"
        className="h-8 w-32"
        value={stage}
        onValueChange={onStage}
        options={[
          { value: "all", label: "All stages" },
          ...STAGES.map((s) => ({ value: s, label: s })),
          ...(known ? [] : [{ value: stage, label: stage }]),
        ]}
      />
      <Select
        aria-label="Health filter"
        className="h-8 w-30"
        value={health}
        onValueChange={onHealth}
        options={[{ value: "all", label: "All health" }, ...HEALTHS.map((h) => ({ value: h, label: h }))]}
      />
    </>
  );
}
