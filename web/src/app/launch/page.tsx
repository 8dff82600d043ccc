// The launch page: the strategy document, the content calendar and the launch checklist.
import { useState } from "react";
import { Page } from "@/components/ui/Page";
import { SegmentedTabs, Tabs, TabsContent } from "@/components/ui/Tabs";
import { ChecklistTab } from "./ChecklistTab";
import { ContentTab } from "./ContentTab";
import { StrategyTab } from "./StrategyTab";

const TABS = [
  { value: "strategy", label: "Strategy" },
  { value: "content", label: "Content calendar" },
  { value: "checklist", label: "Checklist" },
];

export default function LaunchPage() {
  const [tab, setTab] = useState("strategy");
  return (
    <Page title="Launch plan">
      {/* Only the chosen tab is mounted, so each one loads afresh when chosen. */}
      <Tabs value={tab} onValueChange={setTab}>
        <SegmentedTabs value={tab} items={TABS} layoutId="launch-tab" className="mb-5 w-112" />
        <TabsContent value="strategy" className="outline-none">
          <StrategyTab />
        </TabsContent>
        <TabsContent value="content" className="outline-none">
          <ContentTab />
        </TabsContent>
        <TabsContent value="checklist" className="outline-none">
          <ChecklistTab />
        </TabsContent>
      </Tabs>
    </Page>
  );
}
