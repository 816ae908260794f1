/*
 * Owns the nodes of a graph, links their ports, keeps the start nodes and analyses the shape of
 * the connections. AddNode has to come first, because Connect and SetStartNode refuse nodes that
 * are not in this graph. Each link is stored twice, in the output's list and in the input's, and
 * Connect and Disconnect change both together. FindCycle and LongestPath walk the links downstream
 * with an explicit stack in place of recursion.
 */
#include "platform/graph/NodeGraph.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/graph/InjectionContext.h"

namespace Engine::Graph {

namespace {

// Downstream nodes of a node, in port then connection order.
std::vector<GraphNode*> Successors(const GraphNode& node) {
    // A node linked through two ports appears twice, which both walks tolerate because they look
    // up its mark or length before descending.
    std::vector<GraphNode*> out;
    for (const auto& port : node.Ports()) {
        if (!port->IsOutput()) continue;
        for (NodePort* other : port->Connections()) out.push_back(&other->Node());
    }
    return out;
}

}  // namespace

ENGINE_REGISTER_TYPE(NodeGraph);

NodeGraph::~NodeGraph() = default;

GraphNode* NodeGraph::NodeById(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

GraphNode* NodeGraph::AddNode(std::unique_ptr<GraphNode> node, int id) {
    // Nothing is changed before this check passes. A node that already belongs to a graph is
    // refused as well.
    if (!node || node->graph_ || byId_.count(id)) return nullptr;
    node->id_ = id;
    node->graph_ = this;
    GraphNode* raw = node.get();
    byId_.emplace(id, raw);
    nodes_.push_back(std::move(node));
    return raw;
}

bool NodeGraph::Connect(NodePort& output, NodePort& input) {
    if (!output.IsOutput() || !input.IsInput()) return false;
    if (output.Node().graph_ != this || input.Node().graph_ != this) return false;
    auto& outs = output.connections_;
    if (std::find(outs.begin(), outs.end(), &input) != outs.end()) return false;
    outs.push_back(&input);
    input.connections_.push_back(&output);
    return true;
}

bool NodeGraph::Disconnect(NodePort& output, NodePort& input) {
    auto& outs = output.connections_;
    auto it = std::find(outs.begin(), outs.end(), &input);
    if (it == outs.end()) return false;
    outs.erase(it);
    auto& ins = input.connections_;
    // A hit in outs means that Connect also put the mirror entry in ins, so this search has an
    // entry to find.
    ins.erase(std::find(ins.begin(), ins.end(), &output));
    return true;
}

bool NodeGraph::SetStartNode(GraphNode* node) {
    if (!node || node->graph_ != this || !node->AllowAsStart()) return false;
    // startNodes_ and startNode_ are separate: the flag decides which one is used, and switching
    // it does not carry entries over.
    if (allowMultiStartNode_) {
        if (std::find(startNodes_.begin(), startNodes_.end(), node) != startNodes_.end()) return false;
        startNodes_.push_back(node);
        return true;
    }
    if (startNode_ == node) return false;
    startNode_ = node;
    return true;
}

bool NodeGraph::UnSetStartNode(GraphNode* node) {
    if (!allowMultiStartNode_) return false;
    auto it = std::find(startNodes_.begin(), startNodes_.end(), node);
    if (it == startNodes_.end()) return false;
    startNodes_.erase(it);
    return true;
}

bool NodeGraph::IsStartNode(const GraphNode* node) const {
    if (!node) return false;
    if (allowMultiStartNode_)
        return std::find(startNodes_.begin(), startNodes_.end(), node) != startNodes_.end();
    return startNode_ == node;
}

void NodeGraph::StartGraph() {
    if (allowMultiStartNode_) {
        // A copy: a start node may edit the list while it runs.
        const std::vector<GraphNode*> starts = startNodes_;
        for (GraphNode* node : starts) node->Execute();
    } else if (startNode_) {
        startNode_->Execute();
    }
}

void NodeGraph::OnWillInject(const InjectionContext& context) {
    for (const auto& node : nodes_) node->OnWillInject(context);
}

// Depth-first search: path holds the nodes from the root to the current one, and reaching a node
// marked OnPath closes a cycle. For 1 -> 2 -> 3 -> 2 the path is 1, 2, 3 when 2 comes up again,
// and the text starts at 2, leaving 1 out.
std::string NodeGraph::FindCycle() const {
    enum class Mark : unsigned char { New, OnPath, Done };
    std::unordered_map<const GraphNode*, Mark> marks;
    struct Frame {
        GraphNode* node;
        std::vector<GraphNode*> next;
        std::size_t i = 0;
    };
    for (const auto& root : nodes_) {
        // operator[] adds an unseen node with the value 0, so New must stay the first enumerator.
        if (marks[root.get()] != Mark::New) continue;
        std::vector<Frame> path;
        path.push_back(Frame{root.get(), Successors(*root)});
        marks[root.get()] = Mark::OnPath;
        while (!path.empty()) {
            Frame& top = path.back();
            if (top.i == top.next.size()) {
                marks[top.node] = Mark::Done;
                path.pop_back();
                continue;
            }
            GraphNode* next = top.next[top.i++];
            Mark& m = marks[next];
            if (m == Mark::OnPath) {
                std::string text;
                bool in = false;
                for (const Frame& f : path) {
                    in = in || f.node == next;
                    if (in) text += f.node->Describe() + " -> ";
                }
                return text + next->Describe();
            }
            if (m == Mark::New) {
                m = Mark::OnPath;
                // This may move the frames and leave top dangling, so top is not used afterwards
                // and is fetched again on the next turn.
                path.push_back(Frame{next, Successors(*next)});
            }
        }
    }
    return {};
}

// A node's length is 1 plus the greatest length among its successors, computed once. With 1 -> 2
// -> 3 and 1 -> 3, node 3 gets 1, node 2 gets 2 and node 1 gets 3, so the result is 3. An empty
// graph gives 0.
int NodeGraph::LongestPath() const {
    // Longest path in nodes, by a post-order walk (iterative: long chains are normal).
    std::unordered_map<const GraphNode*, int> length;
    int best = 0;
    struct Frame {
        GraphNode* node;
        std::vector<GraphNode*> next;
        std::size_t i = 0;
    };
    for (const auto& root : nodes_) {
        if (length.count(root.get())) continue;
        std::vector<Frame> stack;
        stack.push_back(Frame{root.get(), Successors(*root)});
        length[root.get()] = 0;  // visiting
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.i < top.next.size()) {
                GraphNode* next = top.next[top.i++];
                if (!length.count(next)) {
                    length[next] = 0;
                    stack.push_back(Frame{next, Successors(*next)});
                }
                continue;
            }
            int longest = 0;
            // By now each successor has its final length. In a cycle one could still hold the 0
            // set while visiting, which is why the graph must be acyclic.
            for (GraphNode* n : top.next) longest = std::max(longest, length[n]);
            length[top.node] = longest + 1;
            best = std::max(best, longest + 1);
            stack.pop_back();
        }
    }
    return best;
}

}  // namespace Engine::Graph
